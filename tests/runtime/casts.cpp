// The pointer casts of converted code: the four runtime casts (whose template
// argument is the whole smart-pointer type), static_cast_ and
// reinterpret_cast_ of templates, wraps of raw casts, pointer-to-integer
// casts through the raw pointer, and const_pointer_cast through two levels
// of pointers.
//
// RUN: %rt-cxx %s -o %t.clang && %t.clang | FileCheck %s
// RUN: %rt-gxx -O2 %s -o %t.gcc && %t.gcc | FileCheck %s
// RUN: %rt-cxx %rt-san %s -o %t.san && %t.san | FileCheck %s

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Inputs/framing.hpp"

struct Base { int b = 1; virtual ~Base() = default; };
struct Other { long o = 7; virtual ~Other() = default; };
struct Derived : Other, Base { int d = 2; };

template <typename T, typename U> static T cast_to(::boost::node_proxy const & __y, U u) { return ::boost::static_cast_<T>(u); }

template <typename F> static ::boost::brelm_ptr<int> from_call(::boost::node_proxy const & __y, F f) { return ::boost::static_cast_<::boost::brelm_ptr<int>>(__y(), f()); }
template <typename F> static ::boost::brelm_ptr<unsigned char> bytes_of(::boost::node_proxy const & __y, F f) { return ::boost::reinterpret_cast_<::boost::brelm_ptr<unsigned char>>(__y(), f()); }

template <typename T> struct Wrapper { T value; Wrapper(::boost::node_proxy const & __y, T v) : value(v) { } };
template <typename T> Wrapper(::boost::node_proxy const &, T) -> Wrapper<T>;

template <typename T> static int unused_value(::boost::node_proxy const & __y, T t) { ((void)(t)); return 0; }

int main()
{
    Derived der;
    ::boost::brelm_ptr<Derived> dp{__y(), &der};
    ::boost::brelm_ptr<Base> bp = dp;
    ::boost::brelm_ptr<Other> op = dp;

    // static, dynamic: base and derived adjust the address.
    ::boost::brelm_ptr<Derived> back = ::boost::static_pointer_cast<::boost::brelm_ptr<Derived>>(bp);
    ::boost::brelm_ptr<Derived> c_style = ::boost::static_pointer_cast<::boost::brelm_ptr<Derived>>(::boost::brelm_ptr<Base>{__y(), bp});
    ::boost::brelm_ptr<Derived> dyn = ::boost::dynamic_pointer_cast<::boost::brelm_ptr<Derived>>(op);
    Other alone;
    ::boost::brelm_ptr<Derived> none = ::boost::dynamic_pointer_cast<::boost::brelm_ptr<Derived>>(::boost::brelm_ptr<Other>{__y(), &alone});
    printf("%d %d %d %d %d %ld\n", back == dp, c_style == &der, dyn->d, none == nullptr, (void *)bp.get() != (void *)dp.get(), bp->b + op->o);
    // CHECK: 1 1 2 1 1 8

    // reinterpret (also dropping const, as a C cast between unrelated
    // pointees does) and const.
    unsigned value = 0x01020304;
    ::boost::brelm_ptr<unsigned const> cv{__y(), &value};
    ::boost::brelm_ptr<unsigned char> bytes = ::boost::reinterpret_pointer_cast<::boost::brelm_ptr<unsigned char>>(cv);
    ::boost::brelm_ptr<unsigned> mut = ::boost::const_pointer_cast<::boost::brelm_ptr<unsigned>>(cv);
    ::boost::brelm_ptr<char> made = ::boost::make<::boost::brelm_ptr<char>>()(__y(), "literal");
    * mut += 1;
    printf("%d %u %c\n", bytes[0], value, made[1]);
    // CHECK-NEXT: 5 16909061 i

    // A decayed runtime array as the operand.
    ::boost::brelm_array<int , 3> arr = ::boost::brelm_array<int , 3> (__y(), new ::boost::node<std::array<int, 3>>(::boost::emplace_tag{}, [&]{ return std::array<int, 3>{{10, 20, 30}}; }));
    ::boost::brelm_ptr<void> vp = ::boost::static_pointer_cast<::boost::brelm_ptr<void>>(arr);
    ::boost::brelm_ptr<int> ip = ::boost::static_pointer_cast<::boost::brelm_ptr<int>>(vp);
    ::boost::brelm_ptr<char> cp = ::boost::reinterpret_pointer_cast<::boost::brelm_ptr<char>>(arr);
    printf("%d %td\n", ip[1], ::boost::reinterpret_pointer_cast<::boost::brelm_ptr<char>>(arr + 1) - cp);
    // CHECK-NEXT: 20 4

    // static_cast_ to a template parameter: smart, raw or not a pointer.
    ::boost::brelm_ptr<Base> sb = cast_to<::boost::brelm_ptr<Base>>(__y(), dp);
    Base * rb = cast_to<Base *>(__y(), dp);
    long lv = cast_to<long>(__y(), 3.5);
    printf("%d %d %ld\n", sb == bp, rb == bp, lv);
    // CHECK-NEXT: 1 1 3

    // static_cast_ and reinterpret_cast_ of unresolved calls: raw, smart,
    // or an integer.
    int target = 5;
    void * raw_void = &target;
    ::boost::brelm_ptr<int> r1 = from_call(__y(), [&] { return raw_void; });
    ::boost::brelm_ptr<int> r2 = from_call(__y(), [&] { return ::boost::brelm_ptr<void>{__y(), &target}; });
    ::boost::brelm_ptr<unsigned char> r3 = bytes_of(__y(), [&] { return ::boost::brelm_ptr<unsigned const>{__y(), &value}; });
    ::boost::brelm_ptr<unsigned char> r4 = bytes_of(__y(), [&] { return (uintptr_t)(unsigned *)(mut); });
    printf("%d %d %d %d\n", * r1, * r2, r3[0], r3 == r4);
    // CHECK-NEXT: 5 5 5 1

    // Raw casts wrapped, C casts of raw values (void*, integers).
    void * mem = malloc(8);
    ::boost::brelm_ptr<char> ch{__y(), static_cast<char *>(mem)};
    ::boost::brelm_ptr<long> lp{__y(), mem};
    ::boost::brelm_ptr<int> sixteen{__y(), 16};
    ::boost::brelm_ptr<int> minus{__y(), -1L};
    ch[0] = 1;
    printf("%d %d %d %d\n", static_cast<void *>(ch) == static_cast<void *>(lp), (int)(intptr_t)(int *)(sixteen), minus == (int *)-1L, ((int)(*ch)));
    // CHECK-NEXT: 1 16 1 1
    free(mem);

    // Pointer to integer: through the raw pointer.
    ::boost::brelm_ptr<::boost::brelm_array<int , 3>> whole = ::std::addressof(arr);
    uintptr_t a1 = (uintptr_t)(int *)(ip);
    uintptr_t a2 = (uintptr_t)(const void *)(whole);
    uintptr_t a3 = reinterpret_cast<uintptr_t>(static_cast<const void *>(ip));
    long a4 = (long)(int *)(ip);
    printf("%d %d %d\n", a1 == a2, a2 == a3, (uintptr_t)a4 == a1);
    // CHECK-NEXT: 1 1 1

    // Functional casts, CTAD, void casts.
    double pi = 3.9;
    Wrapper w{__y(), 4};
    printf("%d %d %d\n", ((int)(pi)), w.value, unused_value(__y(), w));
    // CHECK-NEXT: 3 4 0

    // `const_cast<char **>(names)` with `const char *const *names`: the
    // pointees are smart pointers that differ in their pointee's const.
    ::boost::brelm_array<::boost::brelm_ptr<const char> , 2> names = ::boost::brelm_array<::boost::brelm_ptr<const char> , 2> (__y(), new ::boost::node<std::array<::boost::brelm_ptr<const char>, 2>>(::boost::emplace_tag{}, [&]{ return std::array<::boost::brelm_ptr<const char>, 2>{{"ab", "cde"}}; }));
    ::boost::brelm_ptr<::boost::brelm_ptr<const char> const> cnames{__y(), names};
    ::boost::brelm_ptr<::boost::brelm_ptr<char>> wnames = ::boost::const_pointer_cast<::boost::brelm_ptr<::boost::brelm_ptr<char>>>(cnames);
    printf("%s %d\n", static_cast<char *>(wnames[1]), wnames == static_cast<void *>(names.data()));
    // CHECK-NEXT: cde 1
    return 0;
}
