#include "decoder/file/shipped_table.h"
#include "decoder/file/utf8_path.h"

#include <filesystem>
#include <system_error>

namespace kestrom {

std::string shipped_table_folder() {
    // The install's layout is known when the program is built, its place only when it runs: the
    // same program serves /usr, /usr/local and a staged install.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const std::filesystem::path folder =
        (program.parent_path() / KESTROM_SHIPPED_TABLE_FROM_PROGRAM).lexically_normal();
    if (!std::filesystem::is_regular_file(folder / "kestrom.ini", error)) {
        return {};
    }
    return utf8_from_path(folder);
}

} // namespace kestrom
