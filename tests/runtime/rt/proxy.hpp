// Scope objects of converted code, and the failure report of the runtime's
// checks.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace boost {

namespace rt_detail {

// Prints "vultix-runtime: error: <message>" on stderr and aborts. Standard
// output is flushed first so that what the program printed before the
// failure is not lost.
[[noreturn, gnu::format(printf, 1, 2)]] inline void fail(const char *format, ...) noexcept
{
    std::fflush(stdout);
    std::fputs("vultix-runtime: error: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

} // namespace rt_detail

// One frame of converted code. Each translation unit has a root proxy (not
// pushed); every converted block opens a proxy that records where it is and
// its parent, and stays the innermost proxy of its thread until it is
// destroyed. Proxies are passed by const reference and never copied.
class node_proxy
{
public:
    node_proxy(const char *file, const char *function, int line) noexcept
        : file_(file), function_(function), line_(line)
    {
    }

    node_proxy(const char *file, const char *function, int line, node_proxy const *parent) noexcept
        : file_(file), function_(function), line_(line), parent_(parent), below_(top()), pushed_(true)
    {
        top() = this;
    }

    node_proxy(const char *file, const char *function, int line, node_proxy const &parent) noexcept
        : node_proxy(file, function, line, &parent)
    {
    }

    ~node_proxy()
    {
        if (pushed_)
            top() = below_;
    }

    node_proxy(node_proxy const &) = delete;
    node_proxy &operator=(node_proxy const &) = delete;

    // `__y()` and `__x()` on a local or parameter proxy.
    node_proxy const &operator()() const noexcept { return *this; }

    // The innermost live proxy of the calling thread, or the process root
    // when no block proxy is live.
    static node_proxy const *top_node_proxy() noexcept
    {
        if (node_proxy const *t = top())
            return t;
        static node_proxy const root("<runtime>", "<process>", 0);
        return &root;
    }

    const char *file() const noexcept { return file_; }
    const char *function() const noexcept { return function_; }
    int line() const noexcept { return line_; }
    node_proxy const *parent() const noexcept { return parent_; }

private:
    static node_proxy const *&top() noexcept
    {
        static thread_local node_proxy const *innermost = nullptr;
        return innermost;
    }

    const char *file_;
    const char *function_;
    int line_;
    node_proxy const *parent_ = nullptr;
    node_proxy const *below_ = nullptr;
    bool pushed_ = false;
};

// Tag of the nodes and arrays that build their value from a callable.
struct emplace_tag
{
    explicit emplace_tag() = default;
};

} // namespace boost
