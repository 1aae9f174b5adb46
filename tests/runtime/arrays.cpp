// brelm_array<E, N> in the shapes of converted code: string literals,
// element lists, `new T[N]`, the lambda and written-bound forms, nesting,
// decay, arithmetic, copies, size_of in bounds, structured bindings,
// deduction of N, and braced element lists given for array members in a
// class's braced initialiser. Each value printed is what the raw program
// prints.
//
// RUN: %rt-cxx %s -o %t.clang && %t.clang | FileCheck %s
// RUN: %rt-gxx -O2 %s -o %t.gcc && %t.gcc | FileCheck %s
// RUN: %rt-cxx %rt-san %s -o %t.san && %t.san | FileCheck %s

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Inputs/framing.hpp"

// Inline layout: sizes and offsets of the original program.
struct Rec { char tag; ::boost::brelm_array<int , 3> v; ::boost::brelm_array<::boost::brelm_ptr<int> , 2> ps; };
static_assert(sizeof(::boost::brelm_array<int , 3>) == sizeof(int[3]));
struct RawRec { char tag; int v[3]; int *ps[2]; };
static_assert(sizeof(Rec) == sizeof(RawRec) && offsetof(Rec, ps) == offsetof(RawRec, ps));
static_assert(sizeof(::boost::brelm_array<::boost::brelm_array<int , 3> , 2>) == 6 * sizeof(int));
static_assert(std::is_trivially_copyable_v<Rec>);

enum Color { RED, GREEN, BLUE };

// struct Pt { int x, y; }; a converted class: its constructors take the proxy.
struct Pt {
    int x;
    int y;
    Pt(::boost::node_proxy const & __y) : x{}, y{} { }
    Pt() : Pt(::__y()) { }
    Pt(::boost::node_proxy const & __y, int const & __f_x, int const & __f_y) : x{__f_x}, y{__f_y} { }
};

// A global array: the lambda form captures nothing at namespace scope.
::boost::brelm_array<int , 3> g = ::boost::brelm_array<int , 3> (__y(), new ::boost::node<std::array<int, 3>>(::boost::emplace_tag{}, []{ return std::array<int, 3>{{7, 8, 9}}; }));

struct Counter {
    int n;
    Counter(::boost::node_proxy const & __y) : n(1) { }
    Counter(::boost::node_proxy const & __y, int k) : n(k) { }
};

struct Locked {
    int v = 5;
    Locked() = default;
    Locked(Locked const &) = delete;
};

// Member arrays: default, copy (deep), assignment.
struct Box {
    ::boost::brelm_array<int , 4> a;
    ::boost::brelm_array<::boost::brelm_ptr<int> , 2> ps;
    Box(::boost::node_proxy const & __y)
        : a(__y(), new (__y()) ::boost::node<std::array<int, 4>>{(int){}, (int){}, (int){}, (int){}})
        , ps(__y(), new (__y()) ::boost::node<std::array<::boost::brelm_ptr<int>, 2>>{::boost::brelm_ptr<int>{__y()}, ::boost::brelm_ptr<int>{__y()}})
    { }
    Box(::boost::node_proxy const & __y, Box const & __o) : a{__o.a}, ps{__o.ps} { }
    Box & operator=(Box const & __o) { a = __o.a; ps = __o.ps; return *this; }
};

template <class T, std::size_t __TTP_0_1>
struct Buffer {
    ::boost::brelm_array<T , __TTP_0_1> data;
    Buffer(::boost::node_proxy const & __y) : data(__y(), new (__y()) ::boost::node<std::array<T, __TTP_0_1>>{}) { }
};

template <std::size_t __TTP_0_0>
static int total(::boost::node_proxy const & __y, ::boost::brelm_array<int , __TTP_0_0> & a)
{
    int s = 0;
    for (int e : a)
        s += e;
    return s + (int)__TTP_0_0 * 1000;
}

static int first(::boost::node_proxy const & __y, ::boost::brelm_ptr<int const> p) { return p[0]; }

static int compare_ints(const void *a, const void *b) { return *(const int *)a - *(const int *)b; }

int main()
{
    // String literals: printed, decayed, passed to system code.
    std::cout << ::boost::brelm_array<char const, 6>(__y(), new (__y()) ::boost::node<std::array<char const, 6>>{"hello"}) << '\n';
    // CHECK: hello
    printf("%s|%zu\n", static_cast<const char *>(::boost::brelm_array<char const, 4>(__y(), new (__y()) ::boost::node<std::array<char const, 4>>{"a\tb"})), strlen(::boost::brelm_array<char const, 4>(__y(), new (__y()) ::boost::node<std::array<char const, 4>>{"xyz"})));
    // CHECK-NEXT: a	b|3
    ::boost::brelm_ptr<char const> s{__y(), ::boost::brelm_array<char const, 6>(__y(), new (__y()) ::boost::node<std::array<char const, 6>>{"world"})};
    std::string_view view = std::basic_string_view<char>(::boost::brelm_array<char const, 5>(__y(), new (__y()) ::boost::node<std::array<char const, 5>>{"kept"}));
    std::basic_string<char> str{s};
    printf("%s %zu %c %s\n", static_cast<char const *>(s), str.size(), s[4], std::string(view).c_str());
    // CHECK-NEXT: world 5 d kept

    // Literals as map keys: the same text gives the same pointer.
    std::map<const char *, int> m;
    for (int i = 0; i < 3; i++)
        m[::boost::brelm_array<char const, 4>(__y(), new (__y()) ::boost::node<std::array<char const, 4>>{"key"})] += i;
    printf("%zu %d\n", m.size(), m[::boost::brelm_array<char const, 4>(__y(), new (__y()) ::boost::node<std::array<char const, 4>>{"key"})]);
    // CHECK-NEXT: 1 3

    // `c ? "a" : "bc"`: the shorter arm widens.
    bool pick = false;
    ::boost::brelm_ptr<char const> arm{__y(), pick ? ::boost::brelm_array<char const, 2>(__y(), new (__y()) ::boost::node<std::array<char const, 2>>{"a"}) : ::boost::brelm_array<char const, 3>(__y(), new (__y()) ::boost::node<std::array<char const, 3>>{"bc"})};
    printf("%s %s\n", static_cast<char const *>(arm), (!pick ? ::boost::brelm_ptr<char const>(__y(), "x") : ::boost::brelm_ptr<char const>(__y(), "yz")).get());
    // CHECK-NEXT: bc x

    // Character arrays from literals: codes up to 255, padding with 0.
    ::boost::brelm_array<char , 8> buf = ::boost::brelm_array<char, 8>(__y(), new (__y()) ::boost::node<std::array<char, 8>>{'a', 'b', 0});
    ::boost::brelm_array<unsigned char , 3> high = ::boost::brelm_array<unsigned char, 3>(__y(), new (__y()) ::boost::node<std::array<unsigned char, 3>>{255, 200, 0});
    ::boost::brelm_array<char , 4> empty = ::boost::brelm_array<char, 4>(__y(), new (__y()) ::boost::node<std::array<char, 4>>{0});
    strcat(buf, "cd");
    printf("%s %zu %d %d %zu %d\n", static_cast<char *>(buf), strlen(buf), high[0], high[1], strlen(empty), buf[7]);
    // CHECK-NEXT: abcd 4 255 200 0 0

    // `new T[N]`: value-initialised, class elements with the proxy.
    ::boost::brelm_ptr<int> heap{__y(), ::boost::brelm_array<int, 3>{__y(), new (__y()) ::boost::node<std::array<int, 3>>{(int){}, (int){}, (int){}}}};
    heap[2] = 4;
    ::boost::brelm_ptr<int> big{__y(), ::boost::brelm_array<int, 100>{__y(), new (__y()) ::boost::node<std::array<int, 100>>{}}};
    ::boost::brelm_ptr<Counter> cs{__y(), ::boost::brelm_array<Counter, 2>{__y(), new (__y()) ::boost::node<std::array<Counter, 2>>{Counter(__y()), Counter(__y())}}};
    heap = ::boost::brelm_array<int, 3>{__y(), new (__y()) ::boost::node<std::array<int, 3>>{(int){}, (int){}, (int){}}};
    printf("%d %d %d %d\n", heap[0] + heap[2], big[99], cs[0].n + cs[1].n, heap != big);
    // CHECK-NEXT: 0 0 2 1

    // Braced lists: lambda form, written bound, raw element class.
    ::boost::brelm_array<int , 3> x = ::boost::brelm_array<int , 3> (__y(), new ::boost::node<std::array<int, 3>>(::boost::emplace_tag{}, [&]{ return std::array<int, 3>{{1, 2, 3}}; }));
    ::boost::brelm_array<int , (::boost::size_of(x) / ::boost::size_of(x[0]))> w = ::boost::brelm_array<int , (::boost::size_of(x) / ::boost::size_of(x[0]))> (__y(), new ::boost::node<std::array<int, (::boost::size_of(x) / ::boost::size_of(x[0]))>>{std::array<int, (::boost::size_of(x) / ::boost::size_of(x[0]))>{{4, 5}}});
    ::boost::brelm_array<long , (::boost::size_of_t<long>::value)> bytes_of_long = ::boost::brelm_array<long , (::boost::size_of_t<long>::value)> (__y(), new ::boost::node<std::array<long, (::boost::size_of_t<long>::value)>>{std::array<long, (::boost::size_of_t<long>::value)>{{1}}});
    ::boost::brelm_array<Locked , 2> locked = ::boost::brelm_array<Locked , 2> (__y(), new ::boost::node<std::array<Locked, 2>>{});
    ::boost::brelm_array<Counter , 2> counters = ::boost::brelm_array<Counter , 2> (__y(), new ::boost::node<std::array<Counter, 2>>(::boost::emplace_tag{}, [&]{ return std::array<Counter, 2>{{Counter{__y(), 5}, ::boost::make<Counter>()(__y())}}; }));
    printf("%zu %d %d %zu %ld %d %d\n", w.size(), w[2], x[BLUE], bytes_of_long.size(), bytes_of_long[0], locked[1].v, counters[0].n + counters[1].n);
    // CHECK-NEXT: 3 0 3 8 1 5 6

    // Nested arrays and arrays of pointers; contiguous layout.
    int i0 = 40;
    ::boost::brelm_array<::boost::brelm_array<int , 3> , 2> mat = ::boost::brelm_array<::boost::brelm_array<int , 3> , 2> (__y(), new ::boost::node<std::array<::boost::brelm_array<int , 3>, 2>>(::boost::emplace_tag{}, [&]{ return std::array<::boost::brelm_array<int , 3>, 2>{{::boost::brelm_array<int , 3>{__y(), new ::boost::node<std::array<int, 3>>(::boost::emplace_tag{}, [&]{ return std::array<int, 3>{{1, 2, 3}}; })}, ::boost::brelm_array<int , 3>{__y(), new ::boost::node<std::array<int, 3>>(::boost::emplace_tag{}, [&]{ return std::array<int, 3>{{4, 5, (int)(6.5)}}; })}}}; }));
    ::boost::brelm_array<::boost::brelm_ptr<int> , 3> ptrs = ::boost::brelm_array<::boost::brelm_ptr<int> , 3> (__y(), new ::boost::node<std::array<::boost::brelm_ptr<int>, 3>>(::boost::emplace_tag{}, [&]{ return std::array<::boost::brelm_ptr<int>, 3>{{&i0, mat[1] + 1, ::boost::brelm_ptr<int>{__y()}}}; }));
    ::boost::brelm_array<::boost::brelm_array<char , 4> , 2> words = ::boost::brelm_array<::boost::brelm_array<char , 4> , 2> (__y(), new ::boost::node<std::array<::boost::brelm_array<char , 4>, 2>>(::boost::emplace_tag{}, [&]{ return std::array<::boost::brelm_array<char , 4>, 2>{{::boost::brelm_array<char , 4>{__y(), new ::boost::node<std::array<char, 4>>(::boost::emplace_tag{}, [&]{ return std::array<char, 4>{{(char)(104), (char)(105), (char)(0), (char)(0)}}; })}, ::boost::brelm_array<char , 4>{__y(), new ::boost::node<std::array<char, 4>>(::boost::emplace_tag{}, [&]{ return std::array<char, 4>{{(char)(0), (char)(0), (char)(0), (char)(0)}}; })}}}; }));
    ::boost::brelm_ptr<int> flat{__y(), ::std::addressof(mat[0][0])};
    printf("%d %d %d %d %s %d\n", flat[4], mat[1][1], *ptrs[0], *ptrs[1], static_cast<char *>(words[0]), ptrs[2] == nullptr);
    // CHECK-NEXT: 5 5 40 5 hi 1

    // Decay, arithmetic, comparisons, pointer to array.
    ::boost::brelm_ptr<int> p = x;
    ::boost::brelm_ptr<int> end = x + 3;
    ::boost::brelm_ptr<::boost::brelm_array<int , 3>> whole = ::std::addressof(x);
    printf("%d %d %td %td %d %d %d %d\n", *x, *(x + 1), end - x, x + 2 - p, p == x, x == p, (*whole)[2], first(__y(), x));
    // CHECK-NEXT: 1 2 3 2 1 1 3 1
    ::boost::brelm_array<int , 5> nums = ::boost::brelm_array<int , 5> (__y(), new ::boost::node<std::array<int, 5>>(::boost::emplace_tag{}, [&]{ return std::array<int, 5>{{5, 3, 9, 1, 7}}; }));
    qsort(nums, 5, sizeof(int), compare_ints);
    for (int e : nums)
        printf("%d ", e);
    printf("| %zu %d %d\n", std::size(nums), *std::begin(nums), ::boost::size_of(nums) == 5 * sizeof(int));
    // CHECK-NEXT: 1 3 5 7 9 | 5 1 1

    // Copies are deep.
    Box b1(__y());
    b1.a[0] = 1;
    b1.ps[0] = &i0;
    Box b2(__y(), b1);
    b1.a[0] = 2;
    Box b3(__y());
    b3 = b1;
    b1.a[0] = 3;
    ::boost::brelm_array<int , 3> xc = x;
    x[0] = 100;
    printf("%d %d %d %d %d\n", b2.a[0], b3.a[0], *b2.ps[0], xc[0], x[0]);
    // CHECK-NEXT: 1 2 40 1 100

    // Structured bindings, deduction of N, dependent bounds, the global.
    auto [r0, r1, r2] = g;
    auto & [q0, q1, q2] = xc;
    q1 = 20;
    Buffer<double, 4> fb(__y());
    printf("%d %d %d %d %d %zu %g\n", r0 + r1 + r2, xc[1], total(__y(), xc), total(__y(), g), q0 + q2, fb.data.size(), fb.data[3]);
    // CHECK-NEXT: 24 20 3024 3024 4 4 0

    // The elements of a literal outlive the statement that made them.
    ::boost::brelm_ptr<char const> kept = ::boost::brelm_array<char const, 6>(__y(), new (__y()) ::boost::node<std::array<char const, 6>>{"still"}) + 1;
    printf("%s\n", static_cast<char const *>(kept));
    // CHECK-NEXT: till

    // struct Pt { int x, y; }; struct Poly { Pt pts[2]; int w[3]; void *slots[2]; };
    // Poly p{{{1, 2}, {3, 4}}, {5, 6}}; new Poly{...}: the members' lists
    // reach the member-wise constructor in braces; missing elements are
    // value-initialised. An array of untyped pointers still adopts its node.
    auto pts = [](::boost::brelm_array<Pt , 2> const & a) { return a[0].x + a[1].y * 10; };
    auto ws = [](::boost::brelm_array<int , 3> const & a) { return a[0] * 100 + a[1] * 10 + a[2]; };
    printf("%d %d\n", pts({{__y(), 1, 2}, {__y(), 3, 4}}), ws({5, 6}));
    // CHECK-NEXT: 41 560
    ::boost::brelm_array<::boost::brelm_ptr<void> , 2> slots{__y(), new (__y()) ::boost::node<std::array<::boost::brelm_ptr<void>, 2>>{::boost::brelm_ptr<void>{__y()}, ::boost::brelm_ptr<void>{__y(), &i0}}};
    printf("%d %d\n", slots[0] == nullptr, slots[1] == &i0);
    // CHECK-NEXT: 1 1
    return 0;
}
