#include "cli/standard_streams.h"
#include "decoder/text/utf16.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <limits>
#include <new>
#include <windows.h>
// after windows.h, whose types it uses
#include <shellapi.h>

namespace kestrom::cli {
namespace {

HANDLE handle_of(StandardStream stream) {
    return ::GetStdHandle(stream == StandardStream::output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool is_console(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

// Windows' wide characters are UTF-16 units.
std::wstring wide_from_utf8(std::string_view utf8) {
    const std::u16string utf16 = utf16_from_utf8(utf8);
    return std::wstring(utf16.begin(), utf16.end());
}

std::string utf8_from_wide(std::wstring_view wide) {
    return utf8_from_utf16(std::u16string(wide.begin(), wide.end()));
}

bool write_to_console(HANDLE console, std::wstring_view text) {
    // Older consoles refuse very long writes, so the text goes in pieces that keep surrogate
    // pairs whole.
    constexpr std::size_t piece_size = 8192;
    while (!text.empty()) {
        std::size_t piece = std::min(text.size(), piece_size);
        if (piece < text.size() && is_high_surrogate(text[piece - 1])) {
            --piece;
        }
        DWORD written = 0;
        if (!::WriteConsoleW(console, text.data(), static_cast<DWORD>(piece), &written, nullptr) ||
            written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

bool write_to_file(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto piece = static_cast<DWORD>(
            std::min<std::size_t>(bytes.size(), std::numeric_limits<DWORD>::max()));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), piece, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace

void prepare_standard_streams() {
    // Text mode would turn every line feed into CR LF and take Ctrl-Z in standard input for its
    // end; the program's bytes are to pass as they are.
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        ::_setmode(::_fileno(stream), _O_BINARY);
    }
}

std::vector<std::string> command_line_arguments(int, char**) {
    // main's argv is in the ANSI code page, where a letter that the code page lacks has already
    // become a look-alike or "?"; the UTF-16 command line still holds it.
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) {
        throw std::bad_alloc(); // the only way it fails
    }
    std::vector<std::string> utf8_arguments;
    for (int i = 1; i < count; ++i) {
        utf8_arguments.push_back(utf8_from_wide(arguments[i]));
    }
    ::LocalFree(arguments);
    return utf8_arguments;
}

bool write_text(StandardStream stream, std::string_view utf8) {
    const HANDLE handle = handle_of(stream);
    if (is_console(handle)) {
        return write_to_console(handle, wide_from_utf8(utf8));
    }
    return write_to_file(handle, utf8);
}

bool write_bytes(StandardStream stream, std::string_view bytes) {
    return write_to_file(handle_of(stream), bytes);
}

bool is_terminal(StandardStream stream) {
    return is_console(handle_of(stream));
}

namespace {

// A console gives what is typed as UTF-16, a line at a time; this hands it out as UTF-8.
class ConsoleInput {
public:
    std::optional<std::size_t> read(HANDLE console, char* buffer, std::size_t size) {
        while (pending_.size() == handed_out_) {
            if (ended_) {
                return 0;
            }
            if (!read_more(console)) {
                return std::nullopt;
            }
        }
        const std::size_t count = std::min(size, pending_.size() - handed_out_);
        std::memcpy(buffer, pending_.data() + handed_out_, count);
        handed_out_ += count;
        return count;
    }

private:
    static constexpr wchar_t end_of_input = 0x1A; // Ctrl-Z

    bool read_more(HANDLE console) {
        wchar_t units[4096];
        DWORD start = 0;
        if (held_surrogate_ != 0) {
            units[start++] = held_surrogate_;
            held_surrogate_ = 0;
        }
        DWORD count = 0;
        if (!::ReadConsoleW(console, units + start, 4096 - start, &count, nullptr)) {
            return false;
        }
        if (count == 0 || (at_line_start_ && start == 0 && units[0] == end_of_input)) {
            ended_ = true;
            count = 0;
        }
        count += start;
        at_line_start_ = count > 0 && units[count - 1] == L'\n';
        // A pair of surrogates that the read cut in two is put together with the next read.
        if (!ended_ && count > 0 && units[count - 1] >= 0xD800 && units[count - 1] <= 0xDBFF) {
            held_surrogate_ = units[--count];
        }
        pending_ = utf8_from_wide({units, count});
        handed_out_ = 0;
        return true;
    }

    std::string pending_;
    std::size_t handed_out_ = 0;
    wchar_t held_surrogate_ = 0;
    bool at_line_start_ = true;
    bool ended_ = false;
};

} // namespace

std::optional<std::size_t> read_standard_input(char* buffer, std::size_t size) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    if (is_console(input)) {
        static ConsoleInput console;
        return console.read(input, buffer, size);
    }
    DWORD count = 0;
    const auto piece =
        static_cast<DWORD>(std::min<std::size_t>(size, std::numeric_limits<DWORD>::max()));
    if (::ReadFile(input, buffer, piece, &count, nullptr)) {
        return count;
    }
    // The writer of a pipe has closed it: the end of the input.
    if (::GetLastError() == ERROR_BROKEN_PIPE) {
        return 0;
    }
    return std::nullopt;
}

} // namespace kestrom::cli
