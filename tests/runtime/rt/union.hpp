// The functions through which lowered unions begin, copy, destroy and store
// their members. A lowered union is a storage union plus a destroyer and a
// copier of its active member; all members live at the storage's address.
//
// Members that are trivially default-constructible are not initialised when
// they become active: their bytes are kept, so C-style type punning works.
#pragma once

#include "make.hpp"

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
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

// The destroyers that stores and activations have installed, each with the
// size of its member. A class placed in storage from malloc or realloc was
// never constructed: its destroyer slot holds whatever bytes were there.
// Before a store calls the destroyer of the active member, a value that no
// union ever installed is taken for such garbage, that is for "no member
// active"; so is the destroyer of a member larger than the union's storage,
// which storage handed back to the allocator and given out again (a
// C interpreter's realloc'd arrays of unions) may still hold in the slot
// where another union kept its own.
inline std::mutex &destroyer_lock()
{
    static std::mutex lock;
    return lock;
}

inline std::map<void (*)(void *), std::size_t> &installed_destroyers()
{
    static auto *destroyers = new std::map<void (*)(void *), std::size_t>;
    return *destroyers;
}

// `size` 0: the member's size is not known here (it was noted with the
// destroyer when the program started).
inline void note_destroyer(void (*dtor)(void *), std::size_t size = 0)
{
    std::lock_guard<std::mutex> guard(destroyer_lock());
    auto [at, added] = installed_destroyers().emplace(dtor, size);
    if (!added && at->second == 0)
        at->second = size;
}

inline bool is_installed_destroyer(void (*dtor)(void *), std::size_t room = static_cast<std::size_t>(-1))
{
    std::lock_guard<std::mutex> guard(destroyer_lock());
    auto at = installed_destroyers().find(dtor);
    return at != installed_destroyers().end() && at->second <= room;
}

// The active member's destroyer, or null when the slot holds garbage; `room`
// is the size of the union's storage.
inline void (*active_destroyer(void (*dtor)(void *), std::size_t room = static_cast<std::size_t>(-1)))(void *)
{
    return dtor && is_installed_destroyer(dtor, room) ? dtor : nullptr;
}

} // namespace rt_detail

// `U_destroy()` of a lowered union: run the active member's destroyer,
// unless the slot holds bytes that no union installed (storage from malloc,
// or a union reached through a pointer to a member that was never active).
inline void union_destroy_active(void (*dtor)(void *), void *storage)
{
    if (auto *active = rt_detail::active_destroyer(dtor))
        active(storage);
}

template <class S> void union_destroy_active(void (*dtor)(void *), S *storage)
{
    if (auto *active = rt_detail::active_destroyer(dtor, sizeof(S)))
        active(rt_detail::storage_of(storage));
}

// `U_assign(...)`: copy the source's active member through its copier and
// adopt its destroyer and copier. A source with no active member (or with
// slots no union installed) gives its bytes, as the copy of a C union does:
// a union written only through the fields of another member that shares
// its bytes keeps what was written.
template <class S>
void union_copy_active(S *to, S const *from, void (*from_dtor)(void *), void (*from_copier)(void *, void const *),
                       void (*&dtor)(void *), void (*&copier)(void *, void const *))
{
    if (from_copier && rt_detail::active_destroyer(from_dtor, sizeof(S))) {
        from_copier(rt_detail::storage_of(to), static_cast<void const *>(from));
        dtor = from_dtor;
        copier = from_copier;
    } else {
        std::memcpy(rt_detail::storage_of(to), static_cast<void const *>(from), sizeof(S));
        dtor = nullptr;
        copier = nullptr;
    }
}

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

// A member whose class was trivially copyable in the source (a C struct or
// union, converted): constructed, then given back the bytes it shares with
// the member that was active, as in C. Lowered unions inside it find their
// destroyer and copier slots as the bytes left them; slots that no union
// installed count as "no member active".
template <class T> void union_keep_init(T *p, node_proxy const &proxy)
{
    if constexpr (!std::is_trivially_default_constructible_v<T>) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, rt_detail::storage_of(p), sizeof(T));
        ::new (rt_detail::storage_of(p)) T(make<T>()(proxy));
        std::memcpy(rt_detail::storage_of(p), bytes, sizeof(T));
    }
}

// The destroyer and the copier of a member of type T, as function pointers
// `void (*)(void *)` and `void (*)(void *, void const *)`.
namespace rt_detail {

// Every member destroyer the runtime makes is noted when the program
// starts, so that one installed by a default member initialiser or a
// constructor (and not by a store) counts as installed too.
template <void (*D)(void *), std::size_t Size> struct noted_destroyer
{
    static inline const bool noted = (note_destroyer(D, Size), true);
};

} // namespace rt_detail

template <class T> void union_destroy(void *p) noexcept
{
    (void)rt_detail::noted_destroyer<&union_destroy<T>, sizeof(T)>::noted;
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
    if (auto *active = rt_detail::active_destroyer(dtor, sizeof(S)))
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
        if (auto *active = rt_detail::active_destroyer(dtor, sizeof(S)))
            active(rt_detail::storage_of(storage));
        dtor = nullptr;
        copier = nullptr;
        rt_detail::begin_member(field, *node_proxy::top_node_proxy());
        rt_detail::note_destroyer(&union_destroy<M>, sizeof(M));
        dtor = &union_destroy<M>;
        copier = &union_copy<M>;
    }
    // A literal 0 stored into a pointer member (`u.next = 0` in a
    // template) arrives here as an int: it is the null pointer it stood for.
    if constexpr (std::is_integral_v<std::remove_cvref_t<V>> && !std::is_assignable_v<T &, V> &&
                  std::is_assignable_v<T &, std::nullptr_t>)
        *field = nullptr;
    else
        *field = std::forward<V>(value);
    return *field;
}

} // namespace boost
