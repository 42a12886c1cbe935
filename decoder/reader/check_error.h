#pragma once

#include <stdexcept>

namespace kestrom {

// A check that cannot run: a value of the table above its limit, or a table file too large to
// read. what() is a Polish message in UTF-8.
class VinCheckError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace kestrom
