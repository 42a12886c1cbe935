#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace kestrom::cli {

// Standard input could not be read to its end: a read error, or a line too long for memory.
// what() is a Polish message in UTF-8.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads into `buffer` what the input holds, at most `size` bytes, waiting only until there is
// something: a line typed at a terminal or what a pipe holds comes at once. 0 at the end of the
// input, nothing on a read error.
using ReadSome = std::function<std::optional<std::size_t>(char* buffer, std::size_t size)>;

// The lines of an input, each without its line feed and without a carriage return before it;
// a last line without a line feed counts too. Bytes pass unchanged, NUL bytes included.
// A line is handed out as soon as its line feed has been read, without waiting for more input.
class InputLines {
public:
    // `before_wait` is called before every read, which may wait for the input: what has been
    // answered so far is to be out by then.
    InputLines(ReadSome read, std::function<void()> before_wait)
        : read_(std::move(read))
        , before_wait_(std::move(before_wait)) {}

    // The next line, or nothing at the end of the input. Throws InputError when the input
    // fails, so that a read error is never taken for the end of the input.
    std::optional<std::string> next();

private:
    bool refill();

    ReadSome read_;
    std::function<void()> before_wait_;
    std::string buffer_;
    std::size_t position_ = 0;
    bool at_end_ = false;
};

} // namespace kestrom::cli
