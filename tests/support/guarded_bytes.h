#pragma once

#include <cstddef>
#include <string_view>

namespace kestrom::test {

// A copy of some bytes whose last byte is followed by a page that cannot be read, so that a read
// one byte past them faults at once, where a std::string's terminating NUL would let it pass
// unseen, even under AddressSanitizer. The bytes stand at the end of pages of their own, in front
// of the guard page; empty bytes stand right before it.
class GuardedBytes {
public:
    explicit GuardedBytes(std::string_view bytes);
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    ~GuardedBytes();

    std::string_view view() const { return {data_, size_}; }

private:
    void* mapping_ = nullptr; // the pages of the bytes and the guard page after them
    std::size_t mapping_size_ = 0;
    char* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace kestrom::test
