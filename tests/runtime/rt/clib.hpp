// The C library functions that converted code calls through the runtime.
// Their results are raw, as the C functions' are; memory comes from the C
// allocator, so `free` and the real `free` both release it. With inline
// arrays and one-word pointers, byte-wise copies behave as in C.
#pragma once

#include "proxy.hpp"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace vultix {

inline char *strdup(::boost::node_proxy const &, const char *s)
{
    std::size_t size = std::strlen(s) + 1;
    char *copy = static_cast<char *>(std::malloc(size));
    if (copy)
        std::memcpy(copy, s, size);
    return copy;
}

inline char *strndup(::boost::node_proxy const &, const char *s, std::size_t n)
{
    std::size_t length = 0;
    while (length < n && s[length])
        ++length;
    char *copy = static_cast<char *>(std::malloc(length + 1));
    if (copy) {
        std::memcpy(copy, s, length);
        copy[length] = '\0';
    }
    return copy;
}

inline wchar_t *wcsdup(::boost::node_proxy const &, const wchar_t *s)
{
    std::size_t size = (std::wcslen(s) + 1) * sizeof(wchar_t);
    wchar_t *copy = static_cast<wchar_t *>(std::malloc(size));
    if (copy)
        std::memcpy(copy, s, size);
    return copy;
}

inline void *memcpy(::boost::node_proxy const &, void *to, const void *from, std::size_t n)
{
    return std::memcpy(to, from, n);
}

inline void *memset(::boost::node_proxy const &, void *to, int c, std::size_t n)
{
    return std::memset(to, c, n);
}

inline void free(::boost::node_proxy const &, void *p)
{
    std::free(p);
}

} // namespace vultix
