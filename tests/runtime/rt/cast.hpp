// Pointer casts of converted code, and sizeof.
#pragma once

#include "pointer.hpp"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace boost {

namespace rt_detail {

template <class T, class V> T *reinterpret_to(V v)
{
    if constexpr (std::is_integral_v<V>)
        return reinterpret_cast<T *>(v);
    else
        return reinterpret_cast<T *>(const_cast<void *>(static_cast<const volatile void *>(v)));
}

} // namespace rt_detail

// `::boost::static_pointer_cast<::boost::brelm_ptr<T>>(x)` and the other
// three: the named cast applied to the raw pointer behind x (a smart pointer,
// a runtime array or a raw pointer). The template argument is the whole
// smart-pointer type.
template <class P, class X> P static_pointer_cast(X &&x)
{
    return P(static_cast<typename P::element_type *>(rt_detail::raw_value(std::forward<X>(x))));
}

// P may also be a raw pointer type: `dynamic_cast<T>(p)` in a template
// whose parameter is a pointer in one use.
template <class P, class X> P dynamic_pointer_cast(X &&x)
{
    if constexpr (std::is_pointer_v<P>)
        return dynamic_cast<P>(rt_detail::raw_value(std::forward<X>(x)));
    else
        return P(dynamic_cast<typename P::element_type *>(rt_detail::raw_value(std::forward<X>(x))));
}

// Also used for C-style casts between unrelated pointees, which may drop
// qualifiers as well.
template <class P, class X> P reinterpret_pointer_cast(X &&x)
{
    return P(rt_detail::reinterpret_to<typename P::element_type>(rt_detail::raw_value(std::forward<X>(x))));
}

namespace rt_detail {

// Types that differ only in the qualifiers of what smart pointers inside
// them point at: `brelm_ptr<char const>` and `brelm_ptr<char>` have one
// layout, as `const char *` and `char *` have.
template <class A, class B> inline constexpr bool same_but_qualifiers = std::is_same_v<A, B>;
template <class A, class B>
inline constexpr bool same_but_qualifiers<brelm_ptr<A>, brelm_ptr<B>> =
    same_but_qualifiers<std::remove_cv_t<A>, std::remove_cv_t<B>>;

} // namespace rt_detail

template <class P, class X> P const_pointer_cast(X &&x)
{
    using To = typename P::element_type;
    auto *raw = rt_detail::raw_value(std::forward<X>(x));
    using From = std::remove_pointer_t<decltype(raw)>;
    if constexpr (requires { const_cast<To *>(raw); })
        return P(const_cast<To *>(raw));
    else {
        // `const_cast<char **>(const char *const *p)`: the pointees are
        // smart pointers whose own pointees differ in qualifiers only.
        static_assert(rt_detail::same_but_qualifiers<std::remove_cv_t<From>, std::remove_cv_t<To>>,
                      "const_pointer_cast between unrelated types");
        return P(reinterpret_cast<To *>(const_cast<void *>(static_cast<const volatile void *>(raw))));
    }
}

// `::boost::static_cast_<T>(x)`: static_cast to a template parameter that
// may be a smart pointer, a raw pointer or anything else.
template <class T, class X> T static_cast_(X &&x)
{
    if constexpr (rt_detail::is_brelm_ptr<T>)
        return static_pointer_cast<T>(std::forward<X>(x));
    else if constexpr (std::is_pointer_v<T>)
        return static_cast<T>(rt_detail::raw_value(std::forward<X>(x)));
    else
        return static_cast<T>(std::forward<X>(x));
}

// `::boost::static_cast_<P>(__y(), x)` and `::boost::reinterpret_cast_<P>(__y(), x)`:
// the operand is a call whose result may be raw or smart (or an integer).
template <class P, class X> P static_cast_(node_proxy const &proxy, X &&x)
{
    return P(proxy, static_cast<typename P::element_type *>(rt_detail::raw_value(std::forward<X>(x))));
}

template <class P, class X> P reinterpret_cast_(node_proxy const &proxy, X &&x)
{
    return P(proxy, rt_detail::reinterpret_to<typename P::element_type>(rt_detail::raw_value(std::forward<X>(x))));
}

// `sizeof(type)` and `sizeof expr`. Constant expressions; the inline layout
// of pointers and arrays gives the sizes of the original program.
template <class T> struct size_of_t : std::integral_constant<std::size_t, sizeof(T)>
{
};

namespace rt_detail {

struct size_of_fn
{
    template <class T> constexpr std::size_t operator()(T const &) const noexcept { return sizeof(T); }
};

} // namespace rt_detail

inline constexpr rt_detail::size_of_fn size_of{};

// The adapter that lets a converted function pointer hold a function of
// plain signature (`hooks.alloc = malloc`). One per function and pointer
// type in the whole program, whichever adapter was seen first, so that the
// stored pointer compares equal with the function again (`hooks.alloc ==
// malloc`).
template <auto Function, class Adapter> Adapter plain_function_adapter(Adapter adapter) noexcept
{
    static Adapter const first = adapter;
    return first;
}

} // namespace boost
