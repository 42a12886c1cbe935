#pragma once

#include <cstdio>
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

// The lines of a C stream, each without its line feed and without a carriage return before it;
// a last line without a line feed counts too. Bytes pass unchanged, NUL bytes included.
class InputLines {
public:
    explicit InputLines(std::FILE* stream)
        : stream_(stream) {}

    // The next line, or nothing at the end of the input. Throws InputError when the stream
    // fails, so that a read error is never taken for the end of the input.
    std::optional<std::string> next();

private:
    bool refill();

    std::FILE* stream_;
    std::string buffer_;
    std::size_t position_ = 0;
    bool at_end_ = false;
};

} // namespace kestrom::cli
