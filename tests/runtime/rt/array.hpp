// brelm_array<E, N>: the converted array. Its elements are stored inline
// (same size and layout as E[N]) and copied element by element; indexing
// outside [0, N) is reported and aborts.
#pragma once

#include "pointer.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace boost {

namespace rt_detail {

template <class I> constexpr bool index_in_bounds(I i, std::size_t n) noexcept
{
    if constexpr (std::is_enum_v<I>)
        return index_in_bounds(static_cast<std::underlying_type_t<I>>(i), n);
    else if constexpr (std::is_signed_v<I>)
        return i >= 0 && static_cast<unsigned long long>(i) < n;
    else
        return static_cast<unsigned long long>(i) < n;
}

template <class I> [[noreturn]] void fail_index(I i, std::size_t n) noexcept
{
    if constexpr (std::is_enum_v<I>)
        fail_index(static_cast<std::underlying_type_t<I>>(i), n);
    else if constexpr (std::is_signed_v<I>)
        fail("array index %lld out of bounds for brelm_array of size %zu", static_cast<long long>(i), n);
    else
        fail("array index %llu out of bounds for brelm_array of size %zu", static_cast<unsigned long long>(i), n);
}

// Storage for the elements of an rvalue array whose address is taken: it
// lives until the program ends. Constant trivially copyable arrays (string
// literals) are pooled by content, as compilers pool literals.
template <class E, std::size_t N> E *persist(std::array<E, N> &&elements)
{
    if constexpr (std::is_const_v<E> && std::is_trivially_copyable_v<E>) {
        static std::mutex lock;
        static auto *pool = new std::map<std::string, std::array<E, N> *>;
        std::string key(reinterpret_cast<const char *>(elements.data()), sizeof(E) * N);
        std::lock_guard<std::mutex> guard(lock);
        auto [it, inserted] = pool->try_emplace(std::move(key), nullptr);
        if (inserted)
            it->second = new std::array<E, N>(elements);
        return it->second->data();
    } else {
        return (new std::array<E, N>(std::move(elements)))->data();
    }
}

// The elements of an adopted node, moved out (padded with value-initialised
// elements up to N); the node is deleted once they are built. The node is
// the array's own, so a const or volatile element is moved from as a plain
// one: classes have no volatile move constructors.
template <class E, std::size_t I, class V> E take_element(V &from)
{
    if constexpr (I < std::tuple_size_v<V>) {
        using Plain = std::remove_cv_t<std::remove_reference_t<decltype(from[I])>>;
        return static_cast<E>(std::move(const_cast<Plain &>(from[I])));
    } else {
        return E{};
    }
}

// Elements that value-initialisation followed by an assignment gives the
// same value as their construction, with nothing a program could observe
// (scalars, the runtime's own pointers and arrays of them), are filled in a
// loop: spelling each of them out costs the compilers time and memory that
// grow with N, far beyond what an array of a million elements allows.
// Constant ones are filled as plain ones and their bytes taken over.
template <class T> inline constexpr bool quietly_assigned = std::is_scalar_v<T> || is_brelm_ptr<T>;
template <class E, std::size_t N>
inline constexpr bool quietly_assigned<brelm_array<E, N>> = !std::is_volatile_v<E> && quietly_assigned<std::remove_const_t<E>>;

template <class E, class Plain = std::remove_cv_t<E>>
inline constexpr bool fill_by_loop = !std::is_volatile_v<E> && quietly_assigned<Plain> &&
                                     std::is_default_constructible_v<Plain> && std::is_copy_assignable_v<Plain> &&
                                     (!std::is_const_v<E> || std::is_trivially_copyable_v<Plain>);

template <class E, std::size_t N> std::array<E, N> as_elements(std::array<std::remove_cv_t<E>, N> &&plain)
{
    if constexpr (std::is_same_v<std::remove_cv_t<E>, E>)
        return std::move(plain);
    else
        return std::bit_cast<std::array<E, N>>(plain);
}

// Deletes an adopted node once its elements are built.
template <class E, std::size_t M> struct node_release
{
    node<std::array<E, M>> *n;
    ~node_release() { delete n; }
};

template <class E, std::size_t N, class E2, std::size_t M, std::size_t... I>
std::array<E, N> take_elements(node<std::array<E2, M>> *n, std::index_sequence<I...>)
{
    node_release<E2, M> guard{n};
    return std::array<E, N>{{take_element<E, I>(n->value)...}};
}

template <class E, std::size_t N, class E2, std::size_t M> std::array<E, N> take_elements(node<std::array<E2, M>> *n)
{
    if constexpr (std::is_same_v<E, E2> && M == N && !std::is_volatile_v<E> &&
                  (!std::is_const_v<E> || quietly_assigned<std::remove_const_t<E>>)) {
        // The node's own elements, moved as a whole (constant ones are
        // copied, which nothing tells from a move).
        node_release<E2, M> guard{n};
        return std::move(n->value);
    } else if constexpr (fill_by_loop<E>) {
        using Plain = std::remove_cv_t<E>;
        using Plain2 = std::remove_cv_t<E2>;
        node_release<E2, M> guard{n};
        std::array<Plain, N> elements{};
        for (std::size_t i = 0; i < M; ++i)
            elements[i] = static_cast<Plain>(std::move(const_cast<Plain2 &>(n->value[i])));
        return as_elements<E, N>(std::move(elements));
    } else {
        return take_elements<E, N>(n, std::make_index_sequence<N>{});
    }
}

template <class E, std::size_t I, std::size_t M> constexpr E copy_element(std::array<E, M> const &from)
{
    if constexpr (I < M)
        return from[I];
    else
        return E();
}

// The elements of a braced list `{a, b}` given for an array (a member's
// item in a class's braced initialiser), padded with value-initialised
// elements as aggregate initialisation pads.
template <class E, std::size_t I> E list_element(std::initializer_list<E> items)
{
    if (I < items.size())
        return items.begin()[I];
    if constexpr (std::is_default_constructible_v<E>)
        return E();
    else
        fail("braced list with too few elements for an array whose elements cannot be value-initialised");
}

template <class E, std::size_t N, std::size_t... I>
std::array<E, N> from_list(std::initializer_list<E> items, std::index_sequence<I...>)
{
    if (items.size() > N)
        fail("braced list of %zu elements for an array of %zu", items.size(), N);
    return std::array<E, N>{{list_element<E, I>(items)...}};
}

template <class E, std::size_t N> std::array<E, N> from_list(std::initializer_list<E> items)
{
    if constexpr (fill_by_loop<E>) {
        if (items.size() > N)
            fail("braced list of %zu elements for an array of %zu", items.size(), N);
        std::array<std::remove_cv_t<E>, N> elements{};
        std::size_t i = 0;
        for (E const &item : items)
            elements[i++] = item;
        return as_elements<E, N>(std::move(elements));
    } else {
        return from_list<E, N>(items, std::make_index_sequence<N>{});
    }
}

// Copies of elements whose class has no volatile copy constructor, copied
// as plain ones.
template <class E, std::size_t N, std::size_t... I>
std::array<E, N> copy_plain(std::array<E, N> const &from, std::index_sequence<I...>)
{
    using Plain = std::remove_cv_t<E>;
    return std::array<E, N>{{E(const_cast<Plain const &>(from[I]))...}};
}

template <class E, std::size_t N, std::size_t M, std::size_t... I>
constexpr std::array<E, N> widen(std::array<E, M> const &from, std::index_sequence<I...>)
{
    return std::array<E, N>{{copy_element<E, I>(from)...}};
}

template <class E, std::size_t N, std::size_t M> constexpr std::array<E, N> widen(std::array<E, M> const &from)
{
    if constexpr (fill_by_loop<E> && std::is_same_v<std::remove_cv_t<E>, E>) {
        std::array<E, N> elements{};
        for (std::size_t i = 0; i < M; ++i)
            elements[i] = from[i];
        return elements;
    } else {
        return widen<E, N>(from, std::make_index_sequence<N>{});
    }
}

} // namespace rt_detail

template <class E, std::size_t N> class brelm_array
{
public:
    using value_type = E;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = E &;
    using const_reference = E const &;
    using pointer = E *;
    using const_pointer = E const *;
    using iterator = E *;
    using const_iterator = E const *;

    constexpr brelm_array() : v_{} {}

    brelm_array(brelm_array const &) = default;
    brelm_array(brelm_array &&) = default;
    brelm_array &operator=(brelm_array const &) = default;
    brelm_array &operator=(brelm_array &&) = default;

    // An array of volatile class elements (a converted `volatile S a[N]`
    // nested in an outer array) is copied element by element.
    brelm_array(brelm_array const &other)
        requires(std::is_volatile_v<E> && !std::is_copy_constructible_v<E> &&
                 std::is_copy_constructible_v<std::remove_cv_t<E>>)
        : v_(rt_detail::copy_plain(other.v_, std::make_index_sequence<N>{}))
    {
    }

    // An array of E read as an array of const E, as a `const E (&)[N]`
    // parameter reads it: the same object, no copy.
    template <class C = E>
        requires(!std::is_const_v<C>)
    operator brelm_array<C const, N> const &() const noexcept
    {
        return *reinterpret_cast<brelm_array<C const, N> const *>(this);
    }

    // `A(__y(), new (__y()) node<std::array<E, N>>{...})`: takes the
    // node's elements and deletes the node. Elements that cannot be moved
    // are value-initialised instead.
    template <class E2, std::size_t M>
        requires(M <= N && std::is_constructible_v<E, std::remove_cv_t<E> &&>)
    brelm_array(node_proxy const &, node<std::array<E2, M>> *n)
        : v_(rt_detail::take_elements<E, N>(n))
    {
    }

    template <class E2, std::size_t M>
        requires(M <= N && !std::is_constructible_v<E, std::remove_cv_t<E> &&>)
    brelm_array(node_proxy const &, node<std::array<E2, M>> *n) : v_{}
    {
        delete n;
    }

    // `{a, b, c}` where a converted class's braced initialiser gives an
    // array member its elements. Not for element types that also convert
    // from both the proxy and a node pointer: `{__y(), new (__y()) node}`
    // must stay the node adoption above.
    brelm_array(std::initializer_list<E> items)
        requires(std::is_copy_constructible_v<E> &&
                 !std::is_same_v<std::remove_cv_t<E>, bool> &&
                 !(std::is_convertible_v<node_proxy const &, E> &&
                   std::is_convertible_v<node<std::array<E, N>> *, E>))
        : v_(rt_detail::from_list<E, N>(items))
    {
    }

    // Arrays of bool take their elements one by one: a list of bool would
    // also take a whole array (through its pointer) ahead of the copy
    // constructor, so `b{other.b}` would not copy.
    template <class... B>
        requires(std::is_same_v<std::remove_cv_t<E>, bool> &&
                 sizeof...(B) >= 1 && sizeof...(B) <= N &&
                 (std::is_arithmetic_v<std::remove_cvref_t<B>> && ...))
    brelm_array(B... items) : v_{{static_cast<E>(items)...}}
    {
    }

    // Elements built by a callable returning std::array<E, N>.
    template <class F>
    explicit brelm_array(emplace_tag, F &&make_elements) : v_(std::forward<F>(make_elements)())
    {
    }

    // A shorter array widens, padded with value-initialised elements: the
    // two arms of `c ? "a" : "bc"` meet in the longer type.
    template <std::size_t M>
        requires(M < N)
    constexpr brelm_array(brelm_array<E, M> const &shorter)
        : v_(rt_detail::widen<E, N>(shorter.elements()))
    {
    }

    constexpr E *data() noexcept { return v_.data(); }
    constexpr E const *data() const noexcept { return v_.data(); }
    static constexpr std::size_t size() noexcept { return N; }
    constexpr E *begin() noexcept { return v_.data(); }
    constexpr E const *begin() const noexcept { return v_.data(); }
    constexpr E *end() noexcept { return v_.data() + N; }
    constexpr E const *end() const noexcept { return v_.data() + N; }
    constexpr std::array<E, N> const &elements() const noexcept { return v_; }

    template <rt_detail::index_like I> constexpr E &operator[](I i)
    {
        if (!rt_detail::index_in_bounds(i, N))
            rt_detail::fail_index(i, N);
        return v_[static_cast<std::size_t>(i)];
    }

    template <rt_detail::index_like I> constexpr E const &operator[](I i) const
    {
        if (!rt_detail::index_in_bounds(i, N))
            rt_detail::fail_index(i, N);
        return v_[static_cast<std::size_t>(i)];
    }

    // Array-to-pointer decay.
    constexpr operator E *() & noexcept { return data(); }
    constexpr operator E const *() const & noexcept { return data(); }
    operator E *() && { return std::move(*this).persistent_data(); }

    // The elements of an rvalue array, moved to storage that outlives the
    // expression (a string literal or `new T[N]` outlives it in C++ too).
    E *persistent_data() &&
    {
        if constexpr (std::is_move_constructible_v<E>)
            return rt_detail::persist<E, N>(std::move(v_));
        else
            return v_.data();
    }

private:
    std::array<E, N> v_;
};

// `a + i`, `i + a`, `a - i` give smart pointers: arrays count as converted.
template <class A, rt_detail::index_like I>
    requires rt_detail::is_brelm_array<std::remove_cvref_t<A>>
auto operator+(A &&a, I i)
{
    auto *p = rt_detail::array_address(std::forward<A>(a));
    return brelm_ptr<std::remove_pointer_t<decltype(p)>>(p + i);
}

template <class A, rt_detail::index_like I>
    requires rt_detail::is_brelm_array<std::remove_cvref_t<A>>
auto operator+(I i, A &&a)
{
    auto *p = rt_detail::array_address(std::forward<A>(a));
    return brelm_ptr<std::remove_pointer_t<decltype(p)>>(p + i);
}

template <class A, rt_detail::index_like I>
    requires rt_detail::is_brelm_array<std::remove_cvref_t<A>>
auto operator-(A &&a, I i)
{
    auto *p = rt_detail::array_address(std::forward<A>(a));
    return brelm_ptr<std::remove_pointer_t<decltype(p)>>(p - i);
}

// Tuple protocol, for structured bindings.
template <std::size_t I, class E, std::size_t N> constexpr E &get(brelm_array<E, N> &a) noexcept
{
    static_assert(I < N, "brelm_array index out of bounds");
    return a.data()[I];
}

template <std::size_t I, class E, std::size_t N> constexpr E const &get(brelm_array<E, N> const &a) noexcept
{
    static_assert(I < N, "brelm_array index out of bounds");
    return a.data()[I];
}

template <std::size_t I, class E, std::size_t N> constexpr E &&get(brelm_array<E, N> &&a) noexcept
{
    static_assert(I < N, "brelm_array index out of bounds");
    return std::move(a.data()[I]);
}

template <std::size_t I, class E, std::size_t N> constexpr E const &&get(brelm_array<E, N> const &&a) noexcept
{
    static_assert(I < N, "brelm_array index out of bounds");
    return std::move(a.data()[I]);
}

} // namespace boost

template <class E, std::size_t N>
struct std::tuple_size<::boost::brelm_array<E, N>> : std::integral_constant<std::size_t, N>
{
};

template <std::size_t I, class E, std::size_t N> struct std::tuple_element<I, ::boost::brelm_array<E, N>>
{
    static_assert(I < N, "brelm_array index out of bounds");
    using type = E;
};
