#include "decoder/file/shipped_table.h"
#include "decoder/file/utf8_path.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <windows.h>

namespace kestrom {

std::string shipped_table_folder() {
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length == 0) {
            return {};
        }
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2); // cut short: room for a longer path
    }
    const std::filesystem::path folder = std::filesystem::path(program).parent_path();
    std::error_code error;
    if (!std::filesystem::is_regular_file(folder / L"kestrom.ini", error)) {
        return {};
    }
    return utf8_from_path(folder);
}

} // namespace kestrom
