// The functions through which lowered unions begin, copy, destroy and store
// their members. A lowered union is a storage union plus a destroyer and a
// copier of its active member; all members live at the storage's address.
//
// Members that are trivially default-constructible are not initialised when
// they become active: their bytes are kept, so C-style type punning works.
#pragma once

#include "make.hpp"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <type_traits>

namespace boost {

namespace rt_detail {

template <class T> void *storage_of(T *p) noexcept
{
    return const_cast<void *>(static_cast<const volatile void *>(p));
}

// Begin the lifetime of a member that becomes active. A class that owns
// nothing (trivially destructible, no virtual functions) keeps the bytes it
// shares with the other members, as a C struct in a union does: it is
// constructed, then its previous bytes are put back.
template <class T> void begin_member(T *p, node_proxy const &proxy)
{
    if constexpr (!std::is_trivially_default_constructible_v<T>) {
        if constexpr (std::is_trivially_destructible_v<T> && !std::is_polymorphic_v<T>) {
            unsigned char bytes[sizeof(T)];
            std::memcpy(bytes, storage_of(p), sizeof(T));
            ::new (storage_of(p)) T(make<T>()(proxy));
            std::memcpy(storage_of(p), bytes, sizeof(T));
        } else {
            ::new (storage_of(p)) T(make<T>()(proxy));
        }
    }
}

// The destroyers that stores and activations have installed. A class placed
// in storage from malloc or realloc was never constructed: its destroyer
// slot holds whatever bytes were there. Before a store calls the destroyer
// of the active member, a value that no union ever installed is taken for
// such garbage, that is for "no member active".
inline std::mutex &destroyer_lock()
{
    static std::mutex lock;
    return lock;
}

inline std::set<void (*)(void *)> &installed_destroyers()
{
    static auto *destroyers = new std::set<void (*)(void *)>;
    return *destroyers;
}

inline void note_destroyer(void (*dtor)(void *))
{
    std::lock_guard<std::mutex> guard(destroyer_lock());
    installed_destroyers().insert(dtor);
}

inline bool is_installed_destroyer(void (*dtor)(void *))
{
    std::lock_guard<std::mutex> guard(destroyer_lock());
    return installed_destroyers().count(dtor) != 0;
}

// The active member's destroyer, or null when the slot holds garbage.
inline void (*active_destroyer(void (*dtor)(void *)))(void *)
{
    return dtor && is_installed_destroyer(dtor) ? dtor : nullptr;
}

} // namespace rt_detail

template <class T> void union_destroy_field(T *p) noexcept
{
    std::destroy_at(p);
}

// Copy-construct a member from the same member of another union. Members
// that cannot be copied report the attempt: the copier of every member is
// instantiated whether or not it is ever called.
template <class T, class S> void union_copy_field(T *to, S const &from)
{
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_constructible_v<U, node_proxy const &, S const &>)
        ::new (rt_detail::storage_of(to)) U(*node_proxy::top_node_proxy(), from);
    else if constexpr (std::is_constructible_v<U, S const &>)
        ::new (rt_detail::storage_of(to)) U(from);
    else
        rt_detail::fail("copy of a union member whose type cannot be copied");
}

template <class T> void union_value_init(T *p, node_proxy const &proxy)
{
    rt_detail::begin_member(p, proxy);
}

// The destroyer and the copier of a member of type T, as function pointers
// `void (*)(void *)` and `void (*)(void *, void const *)`.
template <class T> void union_destroy(void *p) noexcept
{
    union_destroy_field(static_cast<T *>(p));
}

template <class T> void union_copy(void *to, void const *from)
{
    union_copy_field(static_cast<T *>(to), *static_cast<T const *>(from));
}

// Make a member active: unless it already is, destroy the active member,
// initialise the new one and install its destroyer and copier.
template <class S>
void union_make_live(S *storage, void (*&dtor)(void *), void (*&copier)(void *, void const *),
                     void (*member_dtor)(void *), void (*member_copier)(void *, void const *),
                     void (*member_init)(void *, node_proxy const &), node_proxy const &proxy)
{
    if (dtor == member_dtor)
        return;
    if (auto *active = rt_detail::active_destroyer(dtor))
        active(rt_detail::storage_of(storage));
    dtor = nullptr;
    copier = nullptr;
    member_init(rt_detail::storage_of(storage), proxy);
    rt_detail::note_destroyer(member_dtor);
    dtor = member_dtor;
    copier = member_copier;
}

// `u.f = v` on a lowered union: make f active (keeping the bytes of a
// trivial member), then assign. In a volatile union the slots are volatile
// too, and members are keyed by their type without that volatile.
template <class T, class S, class D, class C, class V>
    requires std::is_convertible_v<D &, void (*)(void *)> &&
             std::is_convertible_v<C &, void (*)(void *, void const *)>
T &union_store(T *field, S *storage, D &dtor, C &copier, V &&value)
{
    using M = std::conditional_t<std::is_volatile_v<S>, std::remove_volatile_t<T>, T>;
    if (dtor != &union_destroy<M>) {
        if (auto *active = rt_detail::active_destroyer(dtor))
            active(rt_detail::storage_of(storage));
        dtor = nullptr;
        copier = nullptr;
        rt_detail::begin_member(field, *node_proxy::top_node_proxy());
        rt_detail::note_destroyer(&union_destroy<M>);
        dtor = &union_destroy<M>;
        copier = &union_copy<M>;
    }
    *field = std::forward<V>(value);
    return *field;
}

} // namespace boost
