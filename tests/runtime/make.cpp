// make, assign, operand, subscript, proxy_wrap, proxy_call,
// proxy_invoke_result and size_of in the shapes of converted templates, and
// make of a class whose parameter takes a smart pointer's raw value only.
//
// RUN: %rt-cxx %s -o %t.clang && %t.clang | FileCheck %s
// RUN: %rt-gxx -O2 %s -o %t.gcc && %t.gcc | FileCheck %s
// RUN: %rt-cxx %rt-san %s -o %t.san && %t.san | FileCheck %s

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Inputs/framing.hpp"

// A converted class: every constructor takes the proxy.
struct Money {
    long cents;
    Money(::boost::node_proxy const & __y) : cents(-1) { }
    Money(::boost::node_proxy const & __y, long c) : cents(c) { }
    Money(::boost::node_proxy const & __y, Money const & __o) : cents(__o.cents + 1000) { }
    Money operator+(Money const & o) const { return Money(__y(), cents + o.cents); }
};
struct Euro : Money { Euro(::boost::node_proxy const & __y, long c) : Money(__y(), c) { } };

struct Agg { int a; double b; };

// A converted class that takes a std::string: a smart pointer to characters
// reaches it only as the raw pointer.
struct Titled {
    std::string title;
    int n;
    Titled(::boost::node_proxy const & __y, std::string t, int k) : title(std::move(t)), n(k) { }
};

// A subscript operator that takes the proxy, under its wrapper name.
struct Table {
    int cells[4] = {10, 11, 12, 13};
    int & __operator_subscript(::boost::node_proxy const & __y, int i) { return cells[i]; }
};

struct Cell { int v; };

template <typename T> static T zero(::boost::node_proxy const & __y) { return ::boost::make<T>()(__y()); }

template <typename T, typename V> static T convert(::boost::node_proxy const & __y, V v) { return ::boost::make<T>()(__y(), v); }

template <typename L, typename R> static L & store(::boost::node_proxy const & __y, L & l, R r) { return ::boost::assign(__y(), l, r); }

template <typename T, typename A, typename B> static T add(::boost::node_proxy const & __y, A a, B b)
{
    return (::boost::operand<T>(__y(), a) + ::boost::operand<T>(__y(), b));
}

template <typename A, typename I> static decltype(auto) at(::boost::node_proxy const & __y, A && a, I i) { return ::boost::subscript(__y(), a, i); }

static int deref(::boost::node_proxy const & __y, ::boost::brelm_ptr<int> p) { return p == nullptr ? -1 : * p; }

template <typename T> static int pass(::boost::node_proxy const & __y, T t) { return deref(__y(), ::boost::proxy_wrap(__y(), t)); }

template <typename F, typename A> static auto call(::boost::node_proxy const & __y, F f, A a)
{
    return ::boost::proxy_call(__y(), [&](auto &&... __a) -> decltype(f(static_cast<decltype(__a)>(__a)...)) { return f(static_cast<decltype(__a)>(__a)...); }, a);
}

static int with_proxy(::boost::node_proxy const & __y, int k) { return k * 10; }
static int without_proxy(int k) { return k + 1; }
int pointer_first(::boost::brelm_ptr<int> p, int k = 0) { return k; }

// proxy_invoke_result: with the proxy when the callee takes it, SFINAE-friendly.
using WithProxy = int (*)(::boost::node_proxy const &, int);
static_assert(std::is_same_v<::boost::proxy_invoke_result_t<WithProxy, int>, int>);
static_assert(std::is_same_v<::boost::proxy_invoke_result_t<decltype(&without_proxy), long>, int>);
static_assert(std::is_same_v<typename ::boost::proxy_invoke_result<double (*)(::boost::brelm_ptr<int>), ::boost::brelm_ptr<int>>::type, double>);
template <class F, class... A> concept has_result = requires { typename ::boost::proxy_invoke_result<F, A...>::type; };
static_assert(!has_result<WithProxy, std::string>);
static_assert(!has_result<int, int>);
// The proxy never converts to a pointer parameter, and is never copied.
static_assert(!std::is_invocable_v<decltype(&pointer_first), ::boost::node_proxy const &, int>);
static_assert(!std::is_copy_constructible_v<::boost::node_proxy>);
static_assert(!std::is_constructible_v<std::vector<int>, ::boost::node_proxy const &>);

// sizeof in constant expressions: the sizes of the raw program.
struct Rec { ::boost::brelm_array<short , 6> a; ::boost::brelm_ptr<Rec> next; };
static_assert(::boost::size_of_t<int *>::value == sizeof(int *));
static_assert(::boost::size_of_t<::boost::brelm_array<short , 6>>::value == 6 * sizeof(short));
static_assert(::boost::size_of_t<Rec>::value == sizeof(short[6]) + 4 + sizeof(void *) || sizeof(void *) != 8);
::boost::brelm_array<int , 5> table = ::boost::brelm_array<int , 5> (__y(), new ::boost::node<std::array<int, 5>>(::boost::emplace_tag{}, []{ return std::array<int, 5>{{1, 2, 3, 4, 5}}; }));
static_assert(::boost::size_of(table) / ::boost::size_of(table[0]) == 5);
template <std::size_t N> struct Tag { static constexpr std::size_t value = N; };

int main()
{
    // make: references, smart pointers, arrays, converted and system classes.
    int x = 3;
    int & rx = ::boost::make<int &>()(__y(), x);
    rx = 4;
    const char * text = "text";
    ::boost::brelm_ptr<int> p0 = ::boost::make<::boost::brelm_ptr<int>>()(__y());
    ::boost::brelm_ptr<int> p1 = ::boost::make<::boost::brelm_ptr<int>>()(__y(), 0);
    ::boost::brelm_ptr<int> p2 = ::boost::make<::boost::brelm_ptr<int>>()(__y(), &x);
    ::boost::brelm_ptr<int> p3 = ::boost::make<::boost::brelm_ptr<int>>()(__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr));
    ::boost::brelm_ptr<char> p4 = ::boost::make<::boost::brelm_ptr<char>>()(__y(), text);
    ::boost::brelm_ptr<char> p5 = ::boost::make<::boost::brelm_ptr<char>>()(__y(), 4096);
    printf("%d %d %d %d %d %c %d\n", x, p0 == nullptr, p1 == nullptr, *p2, p3 == nullptr, p4[1], (int)(long)(char *)(p5));
    // CHECK: 4 1 1 4 1 e 4096
    ::boost::brelm_array<Money , 2> monies = ::boost::make<::boost::brelm_array<Money , 2>>()(__y());
    ::boost::brelm_array<int , 3> ints = ::boost::make<::boost::brelm_array<int , 3>>()(__y());
    Money m0 = ::boost::make<Money>()(__y());
    Money m1 = ::boost::make<Money>()(__y(), 250);
    Money m2 = ::boost::make<Money>()(__y(), m1);
    std::string s = ::boost::make<std::string>()(__y(), text);
    Agg agg = ::boost::make<Agg>()(__y(), 1, 2.5);
    Agg agg0 = ::boost::make<Agg>()(__y());
    printf("%ld %ld %d %ld %ld %ld %s %g %g\n", monies[0].cents, monies[1].cents, ints[2], m0.cents, m1.cents, m2.cents, s.c_str(), agg.a + agg.b, agg0.a + agg0.b);
    // CHECK-NEXT: -1 -1 0 -1 250 1250 text 3.5 0
    printf("%d %g %d %ld %d %d\n", zero<int>(__y()), zero<double>(__y()), zero<::boost::brelm_ptr<int>>(__y()) == nullptr, zero<Money>(__y()).cents, convert<int>(__y(), 3.75), (int)convert<unsigned char>(__y(), 300));
    // CHECK-NEXT: 0 0 1 -1 3 44
    ::boost::brelm_ptr<int const> cp = convert<::boost::brelm_ptr<int const>>(__y(), &x);
    printf("%d\n", *cp);
    // CHECK-NEXT: 4

    // assign: direct when assignable, through make otherwise; an expression.
    Money target(__y(), 1);
    store(__y(), target, 77L);
    int n = 0;
    printf("%ld %d\n", target.cents, store(__y(), n, 2.9) + 1);
    // CHECK-NEXT: 77 3
    ::boost::assign(__y(), target, m1).cents += 1;
    printf("%ld\n", target.cents);
    // CHECK-NEXT: 251

    // operand: converted when needed, passed through when already a T.
    Euro euro(__y(), 5);
    printf("%ld %ld %d\n", add<Money>(__y(), m1, 5L).cents, add<Money>(__y(), 1L, euro).cents, &::boost::operand<Money>(__y(), euro) == &euro);
    // CHECK-NEXT: 255 6 1

    // subscript: the proxy-taking operator, a[i], i[a].
    Table t;
    std::vector<int> vec{5, 6, 7};
    ::boost::brelm_ptr<int> tp{__y(), t.cells};
    at(__y(), t, 2) = 42;
    printf("%d %d %d %d %d\n", at(__y(), t, 2), at(__y(), vec, 1), at(__y(), table, 4), at(__y(), tp, 0), ::boost::subscript(__y(), 1, tp));
    // CHECK-NEXT: 42 6 5 10 11

    // proxy_wrap: raw pointers and arrays become smart, nullptr the null object.
    int raw_array[2] = {8, 9};
    ::boost::brelm_ptr<int> smart{__y(), &x};
    printf("%d %d %d %d %d\n", pass(__y(), &x), pass(__y(), raw_array), pass(__y(), nullptr), pass(__y(), smart), pass(__y(), table));
    // CHECK-NEXT: 4 8 -1 4 1

    // proxy_call: the proxy goes first only when the callee takes it.
    auto lambda = [](int k) { return k * 3; };
    auto proxied_lambda = [](::boost::node_proxy const & __y, int k) mutable -> int { return k * 4; };
    printf("%d %d %d %d\n", call(__y(), &with_proxy, 2), call(__y(), &without_proxy, 2), call(__y(), lambda, 2), call(__y(), proxied_lambda, 2));
    // CHECK-NEXT: 20 3 6 8

    // size_of: sizes of the raw program, usable as template arguments.
    ::boost::brelm_array<double , (::boost::size_of(ints) / ::boost::size_of(ints[0]))> sized = ::boost::make<::boost::brelm_array<double , 3>>()(__y());
    Rec rec;
    printf("%zu %zu %zu %zu %zu\n", sized.size(), Tag<::boost::size_of_t<long>::value>::value, ::boost::size_of(rec.a), ::boost::size_of(rec.next), ::boost::size_of(*p2));
    // CHECK-NEXT: 3 8 12 8 4

    // Smart pointer and array arguments for a std::string parameter.
    ::boost::brelm_ptr<char const> chars = ::boost::brelm_array<char const, 4>(__y(), new (__y()) ::boost::node<std::array<char const, 4>>{"abc"});
    Titled t1 = ::boost::make<Titled>()(__y(), chars, 1);
    std::shared_ptr<Titled> t2 = ::boost::proxy_make_shared<Titled>(__y(), ::boost::brelm_array<char const, 3>(__y(), new (__y()) ::boost::node<std::array<char const, 3>>{"de"}), 2);
    printf("%s %d %s %d\n", t1.title.c_str(), t1.n, t2->title.c_str(), t2->n);
    // CHECK-NEXT: abc 1 de 2
    return 0;
}
