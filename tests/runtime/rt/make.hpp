// The proxy-taking helpers that converted code calls where types are only
// known at instantiation: make, make_at, operand, assign, subscript,
// proxy_wrap, place_arg, proxy_call, the system-owner factories and
// proxy_invoke_result.
#pragma once

#include "node.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace boost {

template <class T> struct make;

namespace rt_detail {

enum class make_way { none, reference, pointer, array, proxy, plain, brace, proxy_raw, plain_raw };

template <class A>
inline constexpr bool is_smart_arg = is_brelm_ptr<std::remove_cvref_t<A>> || is_brelm_array<std::remove_cvref_t<A>>;

// An argument with its smart pointers and arrays turned into the raw
// pointers the original passed: a class of system code converts from
// those only (`std::string` from `const char *`), not from a smart pointer,
// which would need a second user conversion.
template <class A> decltype(auto) unwrapped(A &&a)
{
    if constexpr (is_smart_arg<A>)
        return raw_value(std::forward<A>(a));
    else
        return std::forward<A>(a);
}

template <class A> using unwrapped_t = decltype(unwrapped(std::declval<A>()));

// Stands for the proxy in the questions below. It reaches a parameter of
// type `node_proxy const &` through a conversion of its own, so no second
// conversion can follow: a constructor taking a class of the program that
// is built from the proxy alone (an empty tag, `T(no_init_t)`) does not
// count as taking the proxy, and `make<T>()(proxy)` of a T whose default
// constructor takes no proxy builds T{} as the original did.
struct proxy_probe
{
    operator node_proxy const &() const;
};

// Stands for one argument that reaches a parameter only as what it is:
// a constructor counts as taking the proxy and the arguments when it takes
// them without building a class from one of them first (the proxy move
// constructor `T(proxy, T &&)` with a T built from a tag argument, where
// the original called `T(tag)`).
template <class A> struct exact_probe
{
    operator std::add_rvalue_reference_t<A>() const;
};

// How make<T>()(proxy, args...) builds its value, in order of preference.
template <class T, class... A> consteval make_way choose_make()
{
    if constexpr (std::is_reference_v<T>) {
        if constexpr (sizeof...(A) == 1 && (std::is_convertible_v<A, T> && ...))
            return make_way::reference;
        else
            return make_way::none;
    } else if constexpr (is_brelm_ptr<std::remove_cv_t<T>>) {
        if constexpr (sizeof...(A) == 0 || std::is_constructible_v<T, node_proxy const &, A...>)
            return make_way::pointer;
        else
            return make_way::none;
    } else if constexpr (is_brelm_array<std::remove_cv_t<T>> && sizeof...(A) == 0) {
        return make_way::array;
    } else if constexpr (std::is_constructible_v<T, proxy_probe, exact_probe<A>...>) {
        return make_way::proxy;
    } else if constexpr (sizeof...(A) > 0 && std::is_constructible_v<T, A...>) {
        return make_way::plain;
    } else if constexpr (std::is_constructible_v<T, proxy_probe, A...>) {
        return make_way::proxy;
    } else if constexpr (requires(A &&...a) { T{std::forward<A>(a)...}; }) {
        return make_way::brace;
    } else if constexpr ((is_smart_arg<A> || ...) && std::is_constructible_v<T, proxy_probe, unwrapped_t<A>...>) {
        return make_way::proxy_raw;
    } else if constexpr ((is_smart_arg<A> || ...) && std::is_constructible_v<T, unwrapped_t<A>...>) {
        return make_way::plain_raw;
    } else {
        return make_way::none;
    }
}

template <class E, std::size_t... I>
std::array<E, sizeof...(I)> make_each(node_proxy const &proxy, std::index_sequence<I...>)
{
    return std::array<E, sizeof...(I)>{{(static_cast<void>(I), make<E>()(proxy))...}};
}

} // namespace rt_detail

// `::boost::make<T>()(__y(), args...)`: a T built with the proxy first when
// T accepts it. A reference T gives back its argument; a smart pointer is
// null without an argument and converts its argument as a C cast would; a
// runtime array without an argument value-initialises every element with
// make; otherwise T(proxy, args...), T(args...), T{args...}, then the first
// two with smart pointer and array arguments passed as raw pointers.
template <class T> struct make
{
    template <class... A>
        requires(rt_detail::choose_make<T, A...>() != rt_detail::make_way::none)
    T operator()(node_proxy const &proxy, A &&...args) const
    {
        using rt_detail::make_way;
        constexpr make_way way = rt_detail::choose_make<T, A...>();
        if constexpr (way == make_way::reference) {
            return static_cast<T>((std::forward<A>(args), ...));
        } else if constexpr (way == make_way::pointer) {
            if constexpr (sizeof...(A) == 0)
                return T(proxy);
            else
                return T(proxy, std::forward<A>(args)...);
        } else if constexpr (way == make_way::array) {
            using U = std::remove_cv_t<T>;
            using E = typename U::value_type;
            return T(emplace_tag{},
                     [&] { return rt_detail::make_each<E>(proxy, std::make_index_sequence<U::size()>{}); });
        } else if constexpr (way == make_way::proxy) {
            return T(proxy, std::forward<A>(args)...);
        } else if constexpr (way == make_way::plain) {
            return T(std::forward<A>(args)...);
        } else if constexpr (way == make_way::proxy_raw) {
            return T(proxy, rt_detail::unwrapped(std::forward<A>(args))...);
        } else if constexpr (way == make_way::plain_raw) {
            return T(rt_detail::unwrapped(std::forward<A>(args))...);
        } else {
            return T{std::forward<A>(args)...};
        }
    }
};

// `::boost::make_at<T>()(where, __y(), args...)`: a placement `new` of a
// dependent type. Returns the raw pointer, as a placement `new` does.
template <class T> struct make_at
{
    template <class W, class... A> T *operator()(W &&where, node_proxy const &proxy, A &&...args) const
    {
        void *at = (void *)(rt_detail::raw_value(std::forward<W>(where)));
        return ::new (at) T(make<T>()(proxy, std::forward<A>(args)...));
    }
};

// `::boost::operand<T>(__y(), a)`: a, when it already is a T (or derives
// from T), or when no T is made from it (the call chooses another overload
// for this argument, `parse(std::istream &)` beside `parse(const
// std::string &)`); otherwise make<T>()(proxy, a).
template <class T, class A> decltype(auto) operand(node_proxy const &proxy, A &&a)
{
    using U = std::remove_cvref_t<T>;
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<U, D> || std::is_base_of_v<U, D>)
        return std::forward<A>(a);
    else if constexpr (!std::is_invocable_v<make<T>, node_proxy const &, A &&>)
        return std::forward<A>(a);
    else
        return make<T>()(proxy, std::forward<A>(a));
}

// `::boost::static_cast_value<T>(__y(), v)`: static_cast to a template
// parameter that a class may stand for, whose constructors take the proxy:
// such a class is made, anything else cast as written.
template <class T, class X> T static_cast_value(node_proxy const &proxy, X &&x)
{
    if constexpr (std::is_class_v<T> && !std::is_same_v<std::remove_cvref_t<X>, T> &&
                  std::is_invocable_v<make<T>, node_proxy const &, X &&>)
        return make<T>()(proxy, std::forward<X>(x));
    else
        return static_cast<T>(std::forward<X>(x));
}

namespace rt_detail {

// The helpers below are function objects, not functions: argument-dependent
// lookup ignores them, so a program's own `assign(__y(), ...)` or
// `subscript(__y(), ...)` never meets them.

struct assign_fn
{
    template <class L, class R>
    std::remove_reference_t<L> &operator()(node_proxy const &proxy, L &&left, R &&right) const
    {
        using Target = std::remove_reference_t<L>;
        if constexpr (std::is_assignable_v<Target &, R>)
            left = std::forward<R>(right);
        else
            left = make<std::remove_cv_t<Target>>()(proxy, std::forward<R>(right));
        return left;
    }
};

struct subscript_fn
{
    template <class A, class I> decltype(auto) operator()(node_proxy const &proxy, A &&a, I &&i) const
    {
        if constexpr (requires { std::forward<A>(a).__operator_subscript(proxy, std::forward<I>(i)); })
            return std::forward<A>(a).__operator_subscript(proxy, std::forward<I>(i));
        else if constexpr (requires { std::forward<A>(a)[std::forward<I>(i)]; })
            return std::forward<A>(a)[std::forward<I>(i)];
        else
            return std::forward<I>(i)[std::forward<A>(a)];
    }
};

// Raw object pointers and raw arrays wrapped into smart pointers, runtime
// arrays decayed to them; anything else passed through unchanged.
template <class A> decltype(auto) wrap_raw_pointer(node_proxy const &proxy, A &&a)
{
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_array_v<D>)
        return brelm_ptr<std::remove_extent_t<std::remove_reference_t<A>>>(proxy, a);
    else if constexpr (is_object_pointer<D>)
        return brelm_ptr<std::remove_pointer_t<D>>(proxy, a);
    else if constexpr (is_brelm_array<D>) {
        // A runtime array decays as the array it stands for does, also
        // before a pointer parameter's template argument is deduced.
        auto *p = array_address(std::forward<A>(a));
        return brelm_ptr<std::remove_pointer_t<decltype(p)>>(p);
    } else
        return std::forward<A>(a);
}

struct proxy_wrap_fn
{
    template <class A> decltype(auto) operator()(node_proxy const &proxy, A &&a) const
    {
        if constexpr (std::is_same_v<std::remove_cvref_t<A>, std::nullptr_t>)
            return brelm_ptr<std::nullptr_t>(proxy, nullptr);
        else
            return wrap_raw_pointer(proxy, std::forward<A>(a));
    }
};

struct place_arg_fn
{
    template <class A> decltype(auto) operator()(node_proxy const &proxy, A &&a) const
    {
        return wrap_raw_pointer(proxy, std::forward<A>(a));
    }
};

struct proxy_call_fn
{
    template <class F, class... A> decltype(auto) operator()(node_proxy const &proxy, F &&f, A &&...args) const
    {
        if constexpr (std::is_invocable_v<F, node_proxy const &, A...>)
            return std::invoke(std::forward<F>(f), proxy, std::forward<A>(args)...);
        else
            return std::invoke(std::forward<F>(f), std::forward<A>(args)...);
    }
};

} // namespace rt_detail

// `::boost::assign(__y(), L, R)`: L = R when that is valid, else
// L = make<L>()(proxy, R). Returns L.
inline constexpr rt_detail::assign_fn assign{};

// `::boost::subscript(__y(), a, i)`: a.__operator_subscript(proxy, i) (a
// subscript operator that takes the proxy), else a[i], else i[a].
inline constexpr rt_detail::subscript_fn subscript{};

// `::boost::proxy_wrap(__y(), a)`: a raw pointer or array argument for a
// converted pointer parameter becomes a smart pointer, nullptr the null
// object; anything else is passed on.
inline constexpr rt_detail::proxy_wrap_fn proxy_wrap{};

// `::boost::place_arg(__y(), e)`: a placement argument; raw pointers and
// arrays become smart pointers.
inline constexpr rt_detail::place_arg_fn place_arg{};

// `::boost::proxy_call(__y(), f, args...)`: f(proxy, args...) when f takes
// the proxy, else f(args...).
inline constexpr rt_detail::proxy_call_fn proxy_call{};

// `std::make_unique<T>` / `std::make_shared<T>` of system code, with T
// built as make<T> builds it.
template <class T, class... A> std::unique_ptr<T> proxy_make_unique(node_proxy const &proxy, A &&...args)
{
    return std::unique_ptr<T>(new T(make<T>()(proxy, std::forward<A>(args)...)));
}

template <class T, class... A> std::shared_ptr<T> proxy_make_shared(node_proxy const &proxy, A &&...args)
{
    return std::shared_ptr<T>(new T(make<T>()(proxy, std::forward<A>(args)...)));
}

// A `new` handed to a system owner (unique_ptr, shared_ptr): a raw pointer
// from a plain `new`, which the owner deletes.
template <class T, class... A> T *new_into_system_owner_use_make_unique(node_proxy const &proxy, A &&...args)
{
    return new T(make<T>()(proxy, std::forward<A>(args)...));
}

// std::invoke_result with the proxy as first argument when F takes it.
// Like std::invoke_result, it has no `type` when F is not invocable.
template <class F, class... A> struct proxy_invoke_result : std::invoke_result<F, A...>
{
};

template <class F, class... A>
    requires std::is_invocable_v<F, node_proxy const &, A...>
struct proxy_invoke_result<F, A...> : std::invoke_result<F, node_proxy const &, A...>
{
};

template <class F, class... A> using proxy_invoke_result_t = typename proxy_invoke_result<F, A...>::type;

} // namespace boost
