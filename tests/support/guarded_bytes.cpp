#include "tests/support/guarded_bytes.h"

#include <cstring>
#include <new>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace kestrom::test {
namespace {

std::size_t page_size() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

// `size` readable bytes, rounded up to whole pages, and one page after them that cannot be read.
void* map_with_guard(std::size_t readable_size, std::size_t mapping_size) {
#ifdef _WIN32
    void* const mapping =
        VirtualAlloc(nullptr, mapping_size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD before = 0;
    if (mapping == nullptr ||
        !VirtualProtect(static_cast<char*>(mapping) + readable_size, mapping_size - readable_size,
                        PAGE_NOACCESS, &before)) {
        throw std::bad_alloc();
    }
#else
    void* const mapping =
        mmap(nullptr, mapping_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED || mprotect(static_cast<char*>(mapping) + readable_size,
                                          mapping_size - readable_size, PROT_NONE) != 0) {
        throw std::bad_alloc();
    }
#endif
    return mapping;
}

} // namespace

GuardedBytes::GuardedBytes(std::string_view bytes)
    : size_(bytes.size()) {
    const std::size_t page = page_size();
    const std::size_t readable_size = (bytes.size() + page - 1) / page * page;
    mapping_size_ = readable_size + page;
    mapping_ = map_with_guard(readable_size, mapping_size_);
    data_ = static_cast<char*>(mapping_) + (readable_size - bytes.size());
    if (!bytes.empty()) {
        std::memcpy(data_, bytes.data(), bytes.size());
    }
}

GuardedBytes::~GuardedBytes() {
#ifdef _WIN32
    VirtualFree(mapping_, 0, MEM_RELEASE);
#else
    munmap(mapping_, mapping_size_);
#endif
}

} // namespace kestrom::test
