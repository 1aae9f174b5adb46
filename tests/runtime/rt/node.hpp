// node<T>: the heap cell of a converted `new`. Nodes are created with
// `new (__y()) ::boost::node<T>{...}`, `new (__y(), args) ::boost::node<T>{...}`
// or plain `new ::boost::node<...>`; pointers point at `value`, arrays adopt
// the elements and delete the node. Also the global allocation functions
// that take the proxy.
#pragma once

#include "array.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace boost {

namespace rt_detail {

// T(args...) when that is valid (functional-cast semantics), else T{args...}
// (aggregates). Returns a prvalue, so immovable T works.
template <class T, class... A> T construct(A &&...args)
{
    if constexpr (std::is_constructible_v<T, A...>)
        return T(std::forward<A>(args)...);
    else
        return T{std::forward<A>(args)...};
}

template <class T>
inline constexpr bool over_aligned = alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__;

// Class-scope allocation functions of node<T>. A node has the size of its
// value, so T's own allocation functions, when it declares accessible ones,
// allocate it: a class's counting allocator or arena keeps being used.
template <class T> struct node_allocation
{
    static void *operator new(std::size_t size) { return allocate(size); }

    static void *operator new(std::size_t size, node_proxy const &proxy)
    {
        if constexpr (requires { T::operator new(size, proxy); })
            return T::operator new(size, proxy);
        else
            return allocate(size);
    }

    // `new (__y(), a, b) ::boost::node<T>{...}`: the member placement
    // arguments of T's allocation function.
    template <class A0, class... A>
        requires requires(std::size_t size, node_proxy const &proxy, A0 &&a0, A &&...a) {
            T::operator new(size, proxy, std::forward<A0>(a0), std::forward<A>(a)...);
        }
    static void *operator new(std::size_t size, node_proxy const &proxy, A0 &&a0, A &&...a)
    {
        return T::operator new(size, proxy, std::forward<A0>(a0), std::forward<A>(a)...);
    }

    static void operator delete(void *p) noexcept { deallocate(p); }
    static void operator delete(void *p, node_proxy const &) noexcept { deallocate(p); }

private:
    static void *allocate(std::size_t size)
    {
        if constexpr (requires { T::operator new(size); })
            return T::operator new(size);
        else if constexpr (over_aligned<T>)
            return ::operator new(size, std::align_val_t(alignof(T)));
        else
            return ::operator new(size);
    }

    static void deallocate(void *p) noexcept
    {
        if constexpr (requires { T::operator delete(p); })
            T::operator delete(p);
        else if constexpr (requires { T::operator delete(p, sizeof(T)); })
            T::operator delete(p, sizeof(T));
        else if constexpr (over_aligned<T>)
            ::operator delete(p, std::align_val_t(alignof(T)));
        else
            ::operator delete(p);
    }
};

template <class T, class A0, class... A>
inline constexpr bool forwards_to_value = !std::is_same_v<std::remove_cvref_t<A0>, emplace_tag> &&
                                          !(sizeof...(A) == 0 && std::is_same_v<std::remove_cvref_t<A0>, node<T>>);

template <class E, std::size_t I, class C, std::size_t M> E character(C const (&text)[M])
{
    if constexpr (I < M)
        return static_cast<E>(text[I]);
    else
        return E();
}

template <class A, class E>
concept castable_to = requires(A &&a) { static_cast<E>(std::forward<A>(a)); };

template <class E, class... A>
inline constexpr bool all_castable = [] {
    bool castable[] = {castable_to<A, E>...};
    for (bool each : castable)
        if (!each)
            return false;
    return true;
}();

template <class E, std::size_t N, class C, std::size_t M, std::size_t... I>
std::array<E, N> from_characters(C const (&text)[M], std::index_sequence<I...>)
{
    return std::array<E, N>{{character<E, I>(text)...}};
}

} // namespace rt_detail

template <class T> struct node : rt_detail::node_allocation<T>
{
    T value;

    // `node<T>{}`: value-initialised.
    node() : value() {}

    // `node<T>{init}`, `node<P>{{1, 2}}`, `node<std::vector<T>>(std::vector<T>(n))`.
    node(T const &v)
        requires std::is_copy_constructible_v<T>
        : value(v)
    {
    }

    node(T &&v)
        requires std::is_move_constructible_v<T>
        : value(std::move(v))
    {
    }

    // `node<T>{::boost::emplace_tag{}, [&]{ return ...; }}`.
    template <class F> node(emplace_tag, F &&make_value) : value(std::forward<F>(make_value)()) {}

    // `node<T>{e1, e2}`, `node<S>{__y(), a, b}`.
    template <class A0, class... A>
        requires rt_detail::forwards_to_value<T, A0, A...>
    node(A0 &&a0, A &&...a) : value(rt_detail::construct<T>(std::forward<A0>(a0), std::forward<A>(a)...))
    {
    }

    node(node const &) = delete;
    node &operator=(node const &) = delete;
};

// The node of an array: built from a std::array, from a string literal or
// from a list of at most N items, each converted to E as by static_cast
// (lists of character codes do not narrow-fail).
template <class E, std::size_t N> struct node<std::array<E, N>> : rt_detail::node_allocation<std::array<E, N>>
{
    std::array<E, N> value;

    node() : value{} {}

    node(std::array<E, N> const &v)
        requires std::is_copy_constructible_v<E>
        : value(v)
    {
    }

    node(std::array<E, N> &&v)
        requires std::is_move_constructible_v<E>
        : value(std::move(v))
    {
    }

    template <class F> node(emplace_tag, F &&make_value) : value(std::forward<F>(make_value)()) {}

    template <class C, std::size_t M>
        requires(M <= N && std::is_convertible_v<C const &, E>)
    node(C const (&text)[M]) : value(rt_detail::from_characters<E, N>(text, std::make_index_sequence<N>{}))
    {
    }

    // Every element is checked without a fold expression or a recursive
    // trait: an initialiser of a few thousand characters would exceed the
    // compilers' limits for both.
    template <class A0, class... A>
        requires(rt_detail::forwards_to_value<std::array<E, N>, A0, A...> && 1 + sizeof...(A) <= N &&
                 rt_detail::all_castable<E, A0, A...>)
    node(A0 &&a0, A &&...a) : value{{static_cast<E>(std::forward<A0>(a0)), static_cast<E>(std::forward<A>(a))...}}
    {
    }

    node(node const &) = delete;
    node &operator=(node const &) = delete;
};

// std::vector<bool> packs its elements into bits, which no bool * can point
// at: the node of a `new bool[n]` keeps them as plain bools instead.
namespace rt_detail {
class bool_elements
{
public:
    explicit bool_elements(std::size_t n) : size_(n), elements_(new bool[n == 0 ? 1 : n]()) {}
    bool *data() { return elements_.get(); }
    bool const *data() const { return elements_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool &operator[](std::size_t i) { return elements_[i]; }
    bool const &operator[](std::size_t i) const { return elements_[i]; }

private:
    std::size_t size_;
    std::unique_ptr<bool[]> elements_;
};
} // namespace rt_detail

template <class A> struct node<std::vector<bool, A>> : rt_detail::node_allocation<std::vector<bool, A>>
{
    rt_detail::bool_elements value;

    node() : value(0) {}

    node(std::vector<bool, A> const &v) : value(v.size())
    {
        for (std::size_t i = 0; i < v.size(); ++i)
            value[i] = v[i];
    }

    node(node const &) = delete;
    node &operator=(node const &) = delete;
};

namespace rt_detail {

// Buffers a placement `new` may construct into.
template <class P, class D = std::remove_cvref_t<P>>
concept placement_target = is_object_pointer<D> ||
                           (is_brelm_ptr<D> && !std::is_same_v<D, brelm_ptr<std::nullptr_t>>) ||
                           (is_brelm_array<D> && std::is_lvalue_reference_v<P>);

} // namespace rt_detail

} // namespace boost

// `new (__y()) T`, `new (__y()) T[n]` and explicit `operator new(n, __y())`:
// the usual allocation, so that `delete` and `delete[]` match it.
inline void *operator new(std::size_t size, ::boost::node_proxy const &) { return ::operator new(size); }
inline void *operator new[](std::size_t size, ::boost::node_proxy const &) { return ::operator new[](size); }
inline void *operator new(std::size_t size, std::align_val_t align, ::boost::node_proxy const &)
{
    return ::operator new(size, align);
}
inline void *operator new[](std::size_t size, std::align_val_t align, ::boost::node_proxy const &)
{
    return ::operator new[](size, align);
}
// Explicit calls and placement forms written with the standard tags, the
// proxy second: `::operator new(n, __y(), std::nothrow)`,
// `new (__y(), std::nothrow) T`, `::operator new(n, __y(), std::align_val_t(a))`.
inline void *operator new(std::size_t size, ::boost::node_proxy const &, std::nothrow_t const &tag) noexcept
{
    return ::operator new(size, tag);
}
inline void *operator new[](std::size_t size, ::boost::node_proxy const &, std::nothrow_t const &tag) noexcept
{
    return ::operator new[](size, tag);
}
inline void *operator new(std::size_t size, ::boost::node_proxy const &, std::align_val_t align)
{
    return ::operator new(size, align);
}
inline void *operator new[](std::size_t size, ::boost::node_proxy const &, std::align_val_t align)
{
    return ::operator new[](size, align);
}
inline void *operator new(std::size_t size, ::boost::node_proxy const &, std::align_val_t align,
                          std::nothrow_t const &tag) noexcept
{
    return ::operator new(size, align, tag);
}
inline void *operator new[](std::size_t size, ::boost::node_proxy const &, std::align_val_t align,
                            std::nothrow_t const &tag) noexcept
{
    return ::operator new[](size, align, tag);
}
inline void operator delete(void *p, ::boost::node_proxy const &, std::nothrow_t const &) noexcept
{
    ::operator delete(p);
}
inline void operator delete[](void *p, ::boost::node_proxy const &, std::nothrow_t const &) noexcept
{
    ::operator delete[](p);
}
inline void operator delete(void *p, ::boost::node_proxy const &) noexcept { ::operator delete(p); }
inline void operator delete[](void *p, ::boost::node_proxy const &) noexcept { ::operator delete[](p); }
inline void operator delete(void *p, std::align_val_t align, ::boost::node_proxy const &) noexcept
{
    ::operator delete(p, align);
}
inline void operator delete[](void *p, std::align_val_t align, ::boost::node_proxy const &) noexcept
{
    ::operator delete[](p, align);
}

// `::new (__y(), buf) T(...)`: construct at the buffer, which may be a raw
// pointer, a smart pointer or an array. A program's own non-template
// `operator new(size_t, node_proxy const &, brelm_ptr<Arena>)` still wins.
template <class P>
    requires ::boost::rt_detail::placement_target<P>
inline void *operator new(std::size_t, ::boost::node_proxy const &, P &&where) noexcept
{
    return (void *)(::boost::rt_detail::raw_value(std::forward<P>(where)));
}

template <class P>
    requires ::boost::rt_detail::placement_target<P>
inline void *operator new[](std::size_t, ::boost::node_proxy const &, P &&where) noexcept
{
    return (void *)(::boost::rt_detail::raw_value(std::forward<P>(where)));
}
