// brelm_ptr<T>: the converted pointer. It holds one raw pointer (same size
// as T*, trivially copyable, T may be incomplete), converts implicitly to
// T*, and checks dereferences and subscripts of a null pointer.
#pragma once

#include "proxy.hpp"

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace boost {

template <class T> class brelm_ptr;
template <class E, std::size_t N> class brelm_array;
template <class T> struct node;

namespace rt_detail {

template <class T> inline constexpr bool is_brelm_ptr = false;
template <class T> inline constexpr bool is_brelm_ptr<brelm_ptr<T>> = true;

template <class T> inline constexpr bool is_brelm_array = false;
template <class E, std::size_t N> inline constexpr bool is_brelm_array<brelm_array<E, N>> = true;

// A row type read as the same row of const elements: `brelm_array<E, N>`
// as `brelm_array<E const, N>` (the layout is the same).
template <class Row, class ConstRow> inline constexpr bool is_const_row_of = false;
template <class E, std::size_t N>
    requires(!std::is_const_v<E>)
inline constexpr bool is_const_row_of<brelm_array<E, N>, brelm_array<E const, N>> = true;

template <class T> inline constexpr bool is_node = false;
template <class T> inline constexpr bool is_node<node<T>> = true;

// Containers whose node stands for an array: a pointer made from such a
// node points at the first element.
template <class T> inline constexpr bool is_array_value = false;
template <class E, std::size_t N> inline constexpr bool is_array_value<std::array<E, N>> = true;
template <class E, class A> inline constexpr bool is_array_value<std::vector<E, A>> = true;

// Integer and unscoped enumeration types: what may index a pointer or an
// array and what may be added to a pointer.
template <class I>
concept index_like = std::is_integral_v<I> ||
                     (std::is_enum_v<I> && std::is_convertible_v<I, std::underlying_type_t<I>>);

template <class P>
inline constexpr bool is_object_pointer =
    std::is_pointer_v<P> && !std::is_function_v<std::remove_pointer_t<P>>;

// What `brelm_ptr<T>{__y(), x}` accepts: raw object pointers (nodes
// included), smart pointers, runtime and raw arrays, the null forms and
// integers (as a C cast would).
template <class X, class D = std::remove_cvref_t<X>>
concept pointer_source =
    std::is_same_v<D, std::nullptr_t> || is_object_pointer<D> || std::is_array_v<D> ||
    is_brelm_ptr<D> || is_brelm_array<D> || (std::is_integral_v<D> && !std::is_same_v<D, bool>);

// The address held by a runtime array value: its elements for an lvalue, a
// copy that outlives the expression for an rvalue.
template <class A> auto array_address(A &&a)
{
    if constexpr (std::is_lvalue_reference_v<A>)
        return a.data();
    else
        return std::move(a).persistent_data();
}

// Address of what a node holds: the value itself, or the first element
// when the node holds the array of a `new T[n]`.
template <class T, class V> T *node_address(node<V> *n)
{
    if (!n)
        return nullptr;
    if constexpr (is_array_value<V> && !std::is_same_v<std::remove_cv_t<T>, V>) {
        if constexpr (requires { n->value.reserve(1); }) {
            // `new T[0]` gives a unique non-null pointer.
            if (n->value.empty())
                n->value.reserve(1);
        }
        return (T *)(n->value.data());
    } else {
        return (T *)(std::addressof(n->value));
    }
}

// The raw value behind a pointer-like operand: smart pointers and arrays give
// their address, raw pointers and integers stay as they are.
template <class X> auto raw_value(X &&x)
{
    using D = std::remove_cvref_t<X>;
    if constexpr (is_brelm_ptr<D>)
        return x.get();
    else if constexpr (is_brelm_array<D>)
        return array_address(std::forward<X>(x));
    else if constexpr (std::is_array_v<D>)
        return &x[0];
    else
        return x;
}

// `(T *) x` with the permissiveness of a C cast: const is dropped, void* and
// unrelated pointees are converted, derived classes adjusted to bases.
template <class T, class X> T *source_address(X &&x)
{
    using D = std::remove_cvref_t<X>;
    if constexpr (std::is_same_v<D, std::nullptr_t> || std::is_same_v<D, brelm_ptr<std::nullptr_t>>)
        return nullptr;
    else if constexpr (std::is_integral_v<D>)
        return x == 0 ? nullptr : reinterpret_cast<T *>(static_cast<std::uintptr_t>(x));
    else if constexpr (std::is_pointer_v<D> && is_node<std::remove_cv_t<std::remove_pointer_t<D>>>)
        return node_address<T>(x);
    else
        return (T *)(raw_value(std::forward<X>(x)));
}

template <class T, class PM> struct bound_member_function
{
    T *object;
    PM member;

    template <class... A> decltype(auto) operator()(A &&...args) const
    {
        return (object->*member)(std::forward<A>(args)...);
    }
};

} // namespace rt_detail

template <class T> class brelm_ptr
{
public:
    using element_type = T;
    using value_type = std::remove_cv_t<T>;
    using difference_type = std::ptrdiff_t;
    using pointer = T *;
    using reference = std::add_lvalue_reference_t<T>;
    using iterator_category = std::random_access_iterator_tag;
    // A raw pointer is a contiguous iterator (std::contiguous_iterator,
    // std::span and the ranges algorithms ask).
    using iterator_concept = std::contiguous_iterator_tag;

    brelm_ptr() = default;
    constexpr brelm_ptr(std::nullptr_t) noexcept {}
    constexpr brelm_ptr(brelm_ptr<std::nullptr_t> const &) noexcept {}

    // `P{__y()}` and `n{__y(), }`: a null pointer. Explicit, so that a
    // proxy never converts to a pointer parameter.
    constexpr explicit brelm_ptr(node_proxy const &) noexcept {}

    // Raw pointers and smart pointers convert implicitly where a raw pointer
    // would. A template, so that a literal 0 picks the nullptr_t form.
    template <class U>
        requires std::is_convertible_v<U *, T *>
    constexpr brelm_ptr(U *p) noexcept : p_(p)
    {
    }

    template <class U>
        requires std::is_convertible_v<U *, T *>
    constexpr brelm_ptr(brelm_ptr<U> const &p) noexcept : p_(p.get())
    {
    }

    // Copies out of a `brelm_ptr<T> volatile` variable. A template, so the
    // class stays trivially copyable.
    template <class U>
        requires std::is_convertible_v<U *, T *>
    brelm_ptr(brelm_ptr<U> const volatile &p) noexcept : p_(p.get())
    {
    }

    // Rows read as rows of const elements: `const int (*)[2]` pointing into
    // an `int [2][2]`, or set from a pointer to its rows. The same object.
    template <class Row, std::size_t N>
        requires rt_detail::is_const_row_of<Row, std::remove_cv_t<T>>
    brelm_ptr(brelm_array<Row, N> &rows) noexcept
        : p_(reinterpret_cast<T *>(rows.data()))
    {
    }
    template <class Row>
        requires rt_detail::is_const_row_of<Row, std::remove_cv_t<T>>
    brelm_ptr(brelm_ptr<Row> const &rows) noexcept
        : p_(reinterpret_cast<T *>(rows.get()))
    {
    }

    // Array decay. An rvalue array (a string literal, `new T[N]`) is moved
    // to storage that lives as long as the program.
    template <class A>
        requires rt_detail::is_brelm_array<std::remove_cvref_t<A>> &&
                 std::is_convertible_v<decltype(rt_detail::array_address(std::declval<A>())), T *>
    brelm_ptr(A &&a) : p_(rt_detail::array_address(std::forward<A>(a)))
    {
    }

    // `P{__y(), x}` and `P(__y(), x)`: wrap or convert x as a C cast would.
    template <class X>
        requires rt_detail::pointer_source<X>
    brelm_ptr(node_proxy const &, X &&x) : p_(rt_detail::source_address<T>(std::forward<X>(x)))
    {
    }

    // Assignment. The implicit copy and move assignments stay (trivial);
    // the other forms take what converts implicitly, as a raw pointer
    // assignment does: raw pointers, other smart pointers, arrays, the null
    // object, 0. The volatile forms serve `brelm_ptr<T> volatile` variables
    // and return a value (no volatile lvalue is discarded).
    // A const rvalue of the same type (`p = c ? constPtr : f()`) is taken
    // here too: the volatile form below would take it as well as the copy
    // assignment does, and neither is better.
    template <class X>
        requires(std::is_convertible_v<X, brelm_ptr> &&
                 (!std::is_same_v<std::remove_cvref_t<X>, brelm_ptr> || std::is_volatile_v<std::remove_reference_t<X>> ||
                  (std::is_const_v<std::remove_reference_t<X>> && !std::is_lvalue_reference_v<X>)))
    constexpr brelm_ptr &operator=(X &&x)
    {
        brelm_ptr value = std::forward<X>(x);
        p_ = value.p_;
        return *this;
    }

    constexpr brelm_ptr &operator=(std::nullptr_t) noexcept
    {
        p_ = nullptr;
        return *this;
    }

    template <class X>
        requires(std::is_convertible_v<X, brelm_ptr> &&
                 !(std::is_same_v<std::remove_cvref_t<X>, brelm_ptr> && std::is_lvalue_reference_v<X>))
    brelm_ptr operator=(X &&x) volatile
    {
        brelm_ptr value = std::forward<X>(x);
        p_ = value.p_;
        return value;
    }

    template <class U>
        requires std::is_same_v<U, T>
    brelm_ptr operator=(brelm_ptr<U> const volatile &other) volatile noexcept
    {
        T *p = other.get();
        p_ = p;
        return brelm_ptr(p);
    }

    brelm_ptr operator=(std::nullptr_t) volatile noexcept
    {
        p_ = nullptr;
        return brelm_ptr();
    }

    constexpr operator T *() const noexcept { return p_; }
    constexpr T *get() const noexcept { return p_; }
    operator T *() const volatile noexcept { return p_; }
    T *get() const volatile noexcept { return p_; }

    template <class U = T>
        requires(!std::is_void_v<U>)
    constexpr U &operator*() const
    {
        if (!p_)
            rt_detail::fail("null pointer dereference (brelm_ptr::operator*)");
        return *p_;
    }

    constexpr T *operator->() const
    {
        if (!p_)
            rt_detail::fail("null pointer dereference (brelm_ptr::operator->)");
        return p_;
    }

    // What std::pointer_traits<brelm_ptr<T>>::pointer_to calls: the
    // converted `&r`.
    template <class U = T>
        requires(!std::is_void_v<U>)
    static constexpr brelm_ptr pointer_to(U &r) noexcept
    {
        return brelm_ptr(std::addressof(r));
    }

    template <rt_detail::index_like I, class U = T>
        requires(!std::is_void_v<U>)
    constexpr U &operator[](I i) const
    {
        if (!p_)
            rt_detail::fail("null pointer indexed (brelm_ptr::operator[])");
        return p_[i];
    }

    // The same on a `brelm_ptr<T> volatile` variable.
    template <class U = T>
        requires(!std::is_void_v<U>)
    U &operator*() const volatile
    {
        return *brelm_ptr(get());
    }

    T *operator->() const volatile { return brelm_ptr(get()).operator->(); }

    template <rt_detail::index_like I, class U = T>
        requires(!std::is_void_v<U>)
    U &operator[](I i) const volatile
    {
        return brelm_ptr(get())[i];
    }

    template <class M, class C> decltype(auto) operator->*(M C::*member) const
    {
        if (!p_)
            rt_detail::fail("null pointer dereference (brelm_ptr::operator->*)");
        if constexpr (std::is_function_v<M>)
            return rt_detail::bound_member_function<T, M C::*>{p_, member};
        else
            return (p_->*member);
    }

    constexpr brelm_ptr &operator++() noexcept
    {
        ++p_;
        return *this;
    }
    constexpr brelm_ptr operator++(int) noexcept
    {
        brelm_ptr old = *this;
        ++p_;
        return old;
    }
    constexpr brelm_ptr &operator--() noexcept
    {
        --p_;
        return *this;
    }
    constexpr brelm_ptr operator--(int) noexcept
    {
        brelm_ptr old = *this;
        --p_;
        return old;
    }
    template <rt_detail::index_like I> constexpr brelm_ptr &operator+=(I i) noexcept
    {
        p_ += i;
        return *this;
    }
    template <rt_detail::index_like I> constexpr brelm_ptr &operator-=(I i) noexcept
    {
        p_ -= i;
        return *this;
    }

private:
    T *p_ = nullptr;
};

// The object that every `nullptr` of converted code becomes. It converts to
// any smart pointer (through their constructors), to raw object and function
// pointers and to member pointers, but not to std::nullptr_t.
template <> class brelm_ptr<std::nullptr_t>
{
public:
    using element_type = std::nullptr_t;

    brelm_ptr() = default;
    constexpr brelm_ptr(std::nullptr_t) noexcept {}
    constexpr brelm_ptr(node_proxy const &, std::nullptr_t) noexcept {}
    constexpr explicit brelm_ptr(node_proxy const &) noexcept {}

    template <class U> constexpr operator U *() const noexcept { return nullptr; }
    template <class M, class C> constexpr operator M C::*() const noexcept { return nullptr; }

    constexpr std::nullptr_t get() const noexcept { return nullptr; }
};

// Arithmetic. Namespace-scope templates on exact types: they never compete
// with the built-in operators reached through `operator T*`.
template <class T, rt_detail::index_like I> constexpr brelm_ptr<T> operator+(brelm_ptr<T> const &p, I i) noexcept
{
    return brelm_ptr<T>(p.get() + i);
}

template <class T, rt_detail::index_like I> constexpr brelm_ptr<T> operator+(I i, brelm_ptr<T> const &p) noexcept
{
    return brelm_ptr<T>(p.get() + i);
}

template <class T, rt_detail::index_like I> constexpr brelm_ptr<T> operator-(brelm_ptr<T> const &p, I i) noexcept
{
    return brelm_ptr<T>(p.get() - i);
}

template <class T, class U>
    requires std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<U>>
constexpr std::ptrdiff_t operator-(brelm_ptr<T> const &a, brelm_ptr<U> const &b) noexcept
{
    return a.get() - b.get();
}

template <class T, class U>
    requires std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<U>>
constexpr std::ptrdiff_t operator-(brelm_ptr<T> const &a, U *b) noexcept
{
    return a.get() - b;
}

template <class T, class U>
    requires std::is_same_v<std::remove_cv_t<T>, std::remove_cv_t<U>>
constexpr std::ptrdiff_t operator-(U *a, brelm_ptr<T> const &b) noexcept
{
    return a - b.get();
}

// Comparisons. C++20 rewriting supplies !=, the reversed forms (raw == p)
// and <, <=, >, >= from <=>.
template <class T, class U>
    requires requires(brelm_ptr<T> const &a, brelm_ptr<U> const &b) { a.get() == b.get(); }
constexpr bool operator==(brelm_ptr<T> const &a, brelm_ptr<U> const &b) noexcept
{
    return a.get() == b.get();
}

template <class T, class U>
    requires requires(brelm_ptr<T> const &a, U *b) { a.get() == b; }
constexpr bool operator==(brelm_ptr<T> const &a, U *b) noexcept
{
    return a.get() == b;
}

// Also `p == 0`, `p == 0L` and `p == NULL`: integer null constants convert
// to nullptr_t.
template <class T> constexpr bool operator==(brelm_ptr<T> const &a, std::nullptr_t) noexcept
{
    return a.get() == nullptr;
}

template <class M, class C> constexpr bool operator==(brelm_ptr<std::nullptr_t> const &, M C::*member) noexcept
{
    return member == nullptr;
}

template <class T, class U>
    requires std::three_way_comparable_with<T *, U *>
constexpr std::strong_ordering operator<=>(brelm_ptr<T> const &a, brelm_ptr<U> const &b) noexcept
{
    return std::compare_three_way{}(a.get(), b.get());
}

template <class T, class U>
    requires std::three_way_comparable_with<T *, U *>
constexpr std::strong_ordering operator<=>(brelm_ptr<T> const &a, U *b) noexcept
{
    return std::compare_three_way{}(a.get(), b);
}

// The shared-node pointer, for classes that name it, is the plain pointer
// here; its root classes derive from an empty base.
struct shared_node_base
{
};

template <class T> using shared_node_ptr = brelm_ptr<T>;

// The pointer questions of <type_traits>, answered for converted pointers
// as for the raw pointers they stand for. The output names these where the
// source names std::is_pointer, std::is_pointer_v, std::remove_pointer and
// std::remove_pointer_t; for every other type they answer as the standard
// traits do. The null object stands for nullptr, which is no pointer.
template <class T> struct proxy_is_pointer : std::is_pointer<T>
{
};
template <class T> struct proxy_is_pointer<brelm_ptr<T>> : std::true_type
{
};
template <> struct proxy_is_pointer<brelm_ptr<std::nullptr_t>> : std::false_type
{
};
template <class T> struct proxy_is_pointer<T const> : proxy_is_pointer<T>
{
};
template <class T> struct proxy_is_pointer<T volatile> : proxy_is_pointer<T>
{
};
template <class T> struct proxy_is_pointer<T const volatile> : proxy_is_pointer<T>
{
};
template <class T> inline constexpr bool proxy_is_pointer_v = proxy_is_pointer<T>::value;

namespace rt_detail {
template <class T, class U = std::remove_cv_t<T>> struct remove_brelm_ptr : std::remove_pointer<T>
{
};
template <class T, class E> struct remove_brelm_ptr<T, brelm_ptr<E>>
{
    using type = E;
};
template <class T> struct remove_brelm_ptr<T, brelm_ptr<std::nullptr_t>>
{
    using type = T;
};
} // namespace rt_detail

template <class T> struct proxy_remove_pointer : rt_detail::remove_brelm_ptr<T>
{
};
template <class T> using proxy_remove_pointer_t = typename proxy_remove_pointer<T>::type;

} // namespace boost

// std::to_address of a converted pointer is its address, null included, as
// for a raw pointer (the generic form would go through operator->, which
// checks).
template <class T> struct std::pointer_traits<::boost::brelm_ptr<T>>
{
    using pointer = ::boost::brelm_ptr<T>;
    using element_type = T;
    using difference_type = std::ptrdiff_t;
    template <class U> using rebind = ::boost::brelm_ptr<U>;

    template <class U = T>
        requires(!std::is_void_v<U>)
    static constexpr pointer pointer_to(U &r) noexcept
    {
        return pointer::pointer_to(r);
    }

    static constexpr T *to_address(pointer p) noexcept { return p.get(); }
};

template <class T> struct std::hash<::boost::brelm_ptr<T>>
{
    std::size_t operator()(::boost::brelm_ptr<T> const &p) const noexcept { return std::hash<T *>{}(p.get()); }
};

// The library's pre-standard hash containers (`__gnu_cxx::hash_map<const
// char *, V>`) hash a C string by its characters, not by its address; a
// converted key hashes the same way.
namespace __gnu_cxx {
template <class Key> struct hash;
template <> struct hash<::boost::brelm_ptr<const char>>
{
    std::size_t operator()(::boost::brelm_ptr<const char> const &p) const noexcept
    {
        std::size_t h = 0;
        for (const char *s = p.get(); *s; ++s)
            h = 5 * h + static_cast<std::size_t>(*s);
        return h;
    }
};
template <> struct hash<::boost::brelm_ptr<char>> : hash<::boost::brelm_ptr<const char>>
{
};
} // namespace __gnu_cxx
