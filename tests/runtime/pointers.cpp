// brelm_ptr<T> and the null object in the shapes of converted code: type
// texts, construction, operators, mixed raw/smart use, comparisons, and use
// as a container element and iterator. Each value printed is what the raw
// program prints.
//
// RUN: %rt-cxx %s -o %t.clang && %t.clang | FileCheck %s
// RUN: %rt-gxx -O2 %s -o %t.gcc && %t.gcc | FileCheck %s
// RUN: %rt-cxx %rt-san %s -o %t.san && %t.san | FileCheck %s

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <unordered_set>

#include "Inputs/framing.hpp"

// Layout: one raw pointer, trivially copyable, incomplete pointee allowed.
struct List { ::boost::brelm_ptr<List> next; int value; };
static_assert(sizeof(::boost::brelm_ptr<int>) == sizeof(int *));
static_assert(sizeof(::boost::brelm_ptr<List>) == sizeof(List *));
static_assert(std::is_trivially_copyable_v<::boost::brelm_ptr<int>>);
static_assert(std::is_trivially_copyable_v<List>);
static_assert(::boost::size_of_t<::boost::brelm_ptr<::boost::brelm_ptr<int>>>::value == sizeof(int **));
// A proxy never converts to a pointer; a pointer is never an integer.
static_assert(!std::is_convertible_v<::boost::node_proxy const &, ::boost::brelm_ptr<int>>);
static_assert(!std::is_convertible_v<int, ::boost::brelm_ptr<int>>);
static_assert(!std::is_convertible_v<::boost::brelm_ptr<const int>, ::boost::brelm_ptr<int>>);
static_assert(!std::is_convertible_v<::boost::brelm_ptr<::std::nullptr_t>, ::std::nullptr_t>);
static_assert(std::is_same_v<std::iterator_traits<::boost::brelm_ptr<const int>>::value_type, int>);
// The pointer questions the output asks through the runtime: the smart
// pointer answers as the raw pointer, cv-qualified or not; the null object
// and everything else answer as the standard traits do.
static_assert(::boost::proxy_is_pointer_v<::boost::brelm_ptr<int>> && ::boost::proxy_is_pointer_v<int *>);
static_assert(::boost::proxy_is_pointer<::boost::brelm_ptr<List> const volatile>::value);
static_assert(std::is_base_of_v<std::true_type, ::boost::proxy_is_pointer<::boost::brelm_ptr<const char> const>>);
static_assert(!::boost::proxy_is_pointer_v<::boost::brelm_ptr<::std::nullptr_t>> && !::boost::proxy_is_pointer_v<int>);
static_assert(!::boost::proxy_is_pointer_v<::boost::brelm_array<int, 3>>);
static_assert(std::is_same_v<::boost::proxy_remove_pointer_t<::boost::brelm_ptr<const int> const>, const int>);
static_assert(std::is_same_v<::boost::proxy_remove_pointer_t<int *const>, int>);
static_assert(std::is_same_v<::boost::proxy_remove_pointer_t<::boost::brelm_array<int, 3>>, ::boost::brelm_array<int, 3>>);
static_assert(std::is_same_v<::boost::proxy_remove_pointer_t<::boost::brelm_ptr<::std::nullptr_t>>, ::boost::brelm_ptr<::std::nullptr_t>>);
static_assert(std::is_same_v<std::pointer_traits<::boost::brelm_ptr<List>>::element_type, List>);
static_assert(std::is_same_v<std::pointer_traits<::boost::brelm_ptr<List>>::rebind<int>, ::boost::brelm_ptr<int>>);
static_assert(std::is_same_v<std::pointer_traits<::boost::brelm_ptr<void>>::element_type, void>);
static_assert(std::contiguous_iterator<::boost::brelm_ptr<const int>>);

static_assert(std::is_trivially_copy_assignable_v<::boost::brelm_ptr<int>> && std::is_trivially_move_assignable_v<::boost::brelm_ptr<int>>);

// The root of a shared-node hierarchy: an empty base, no size.
struct Shape : public ::boost::shared_node_base { int sides; };
static_assert(sizeof(Shape) == sizeof(int));

struct Base { int b = 1; virtual ~Base() = default; int twice(::boost::node_proxy const & __y, int k) const { return 2 * k + b; } };
struct Derived : Base { int d = 2; };

enum Color { RED, GREEN, BLUE };

struct Self {
    int id;
    ::boost::brelm_ptr<Self> me(::boost::node_proxy const & __y)
    { 
        {
            ::boost::node_proxy const & __x = __y();
            ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
            return ::boost::brelm_ptr<Self>(__y(), this);
        }
    }
    bool is(::boost::node_proxy const & __y, ::boost::brelm_ptr<Self> p) { return p == this; }
};

struct Holder {
    ::boost::brelm_ptr<int> p{__y(), };
    ::boost::brelm_ptr<int> q = ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);
};

static int sum(::boost::node_proxy const & __y, int n, ...)
{ 
    {
        ::boost::node_proxy const & __x = __y();
        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
        va_list ap;
        va_start(ap, n);
        int total = 0;
        for (int i = 0; i < n; i++) {
            ::boost::node_proxy const & __x = __y();
            ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
            ::boost::brelm_ptr<int> p{__y()};
            p = va_arg(ap, int *);
            total += * p;
        }
        va_end(ap);
        return total;
    }
}

static int negate(::boost::node_proxy const & __y, int v) { return -v; }

static size_t length(::boost::node_proxy const & __y, ::boost::brelm_ptr<char const> s, ::boost::brelm_ptr<int> unused = ::boost::brelm_ptr<int>(::__y(), 0))
{
    return strlen(s) + (unused == 0 ? 0 : 100);
}

int main()
{
    // Construction.
    int x = 7, y = 9;
    ::boost::brelm_ptr<int> p{__y(), &x};
    ::boost::brelm_ptr<int> n{__y()};
    ::boost::brelm_ptr<int> const cp{__y(), p};
    ::boost::brelm_ptr<const int> c = p;
    ::boost::brelm_ptr<void> v{__y(), p};
    ::boost::brelm_ptr<char> bytes{__y(), malloc(4)};
    ::boost::brelm_ptr<int> unconst{__y(), c};
    ::boost::brelm_ptr<int> zero = ::boost::brelm_ptr<int>(__y(), 0);
    ::boost::brelm_ptr<int> nul = ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);
    ::boost::brelm_ptr<::boost::brelm_ptr<int>> pp{__y(), ::std::addressof(p)};
    ::boost::brelm_ptr<int> raw_wrapped{__y(), static_cast<int *>(&y)};
    printf("%d %d %d %d %d\n", *p, *cp, *c, ** pp, *raw_wrapped);
    // CHECK: 7 7 7 7 9
    printf("%d %d %d %d\n", n == nullptr, zero == 0, nul == __null, unconst == p);
    // CHECK-NEXT: 1 1 1 1
    strcpy(bytes, "abc");
    printf("%s %zu\n", static_cast<char *>(bytes), strlen(bytes));
    // CHECK-NEXT: abc 3
    free(bytes);

    // Derived to base, conversions between smart pointers.
    Derived der;
    ::boost::brelm_ptr<Derived> dp{__y(), &der};
    ::boost::brelm_ptr<Base> bp = ::boost::brelm_ptr<Base>(dp);
    ::boost::brelm_ptr<Base> bp2{__y(), dp};
    ::boost::brelm_ptr<Base> bp3 = dp;
    printf("%d %d %d %d\n", bp->b, bp2 == dp, bp3 == &der, static_cast<Base *>(bp) == static_cast<Base *>(&der));
    // CHECK-NEXT: 1 1 1 1

    // Operators.
    int arr[5] = {10, 20, 30, 40, 50};
    ::boost::brelm_ptr<int> a{__y(), arr};
    printf("%d %d %d %d\n", a[2], a[GREEN], *(a + 3), *(1 + a));
    // CHECK-NEXT: 30 20 40 20
    ::boost::brelm_ptr<int> e = a + 4;
    printf("%td %td %td %d\n", e - a, e - arr, arr + 4 - a, *(e - 1));
    // CHECK-NEXT: 4 4 4 40
    a += 2; printf("%d ", *a);
    a -= 1; printf("%d ", *a);
    printf("%d ", *a++); printf("%d ", *a);
    printf("%d ", *--a); printf("%d ", *a--); printf("%d\n", *a);
    // CHECK-NEXT: 30 20 20 30 20 20 10
    * a = 11;
    printf("%d %d\n", arr[0], (int)(a < e) + (int)(e > a) + (int)(a <= a) + (int)(e >= a));
    // CHECK-NEXT: 11 4
    printf("%d %d %d\n", (a <=> e) < 0, a < arr + 1, arr + 1 > a);
    // CHECK-NEXT: 1 1 1

    // Contextual bool, !, &&, ?:, (bool).
    if (p && !n)
        printf("bool %d %d %d\n", n ? 1 : 2, (bool)p, !!v);
    // CHECK-NEXT: bool 2 1 1

    // Assignment forms.
    ::boost::brelm_ptr<int> q{__y()};
    q = p;              printf("%d ", *q);
    q = nullptr;        printf("%d ", q == nullptr);
    q = 0;              printf("%d ", q == 0L);
    q = &y;             printf("%d ", *q);
    q = ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr); printf("%d\n", q != p);
    // CHECK-NEXT: 7 1 1 9 1

    // Mixed comparisons: raw, this, cv, derived, np, and the reversed forms.
    Self self{3};
    ::boost::brelm_ptr<Self> sp = self.me(__y());
    ::boost::brelm_ptr<::std::nullptr_t> np = ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);
    printf("%d %d %d %d %d %d %d\n", sp->id, self.is(__y(), sp), &x == p, p == c, c == p, p != np, np == n);
    // CHECK-NEXT: 3 1 1 1 1 1 1

    // The null object converts to raw object, function and member pointers.
    int *raw = np;
    int (* fp)(::boost::node_proxy const &, int) = np;
    int Self::* mp = np;
    printf("%d %d %d %d %d\n", raw == nullptr, fp == np, mp == np, np == fp, np == mp);
    // CHECK-NEXT: 1 1 1 1 1
    fp = &negate;
    mp = &Self::id;
    printf("%d %d %d\n", fp(__y(), 4), fp != np, sp ->* mp);
    // CHECK-NEXT: -4 1 3
    std::unique_ptr<int> owner(np);
    int *old = std::exchange<int *>(raw, np);
    printf("%d %d\n", owner == nullptr, old == nullptr);
    // CHECK-NEXT: 1 1
    bool flag = true;
    ::boost::brelm_ptr<int> chosen = flag ? ::boost::brelm_ptr<int>{__y(), &x} : ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);
    ::boost::brelm_ptr<int> other = !flag ? ::boost::brelm_ptr<int>{__y(), &x} : ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);
    printf("%d %d\n", *chosen, other == nullptr);
    // CHECK-NEXT: 7 1

    // Member pointers: data through ->*, functions through a bound call.
    int (Base::* pmf)(::boost::node_proxy const &, int) const = &Base::twice;
    int Derived::* pmd = &Derived::d;
    printf("%d %d\n", (bp ->* pmf)(__y(), 5), dp ->* pmd);
    // CHECK-NEXT: 11 2

    // Raw use by unconverted code: the implicit conversion to T*.
    ::boost::brelm_ptr<char const> s{__y(), "hello"};
    std::string str{s};
    std::cout << s << ' ' << str.size() << ' ' << strlen(s) << ' ' << (strchr(s, 'l') - s) << '\n';
    // CHECK-NEXT: hello 5 5 2
    printf("%s %zu\n", static_cast<char const *>(s), length(__y(), ::boost::brelm_ptr<char const>(__y(), "four")));
    // CHECK-NEXT: hello 4
    printf("%d\n", sum(__y(), 3, static_cast<int *>(p), &y, static_cast<int *>(arr + 1)));
    // CHECK-NEXT: 36

    // Integer casts through the raw pointer.
    uintptr_t bits = (uintptr_t)(int *)(p);
    uintptr_t bits2 = reinterpret_cast<uintptr_t>(static_cast<const void *>(p));
    printf("%d %d\n", bits == (uintptr_t)&x, bits2 == bits);
    // CHECK-NEXT: 1 1

    // std::addressof, destroy_at, exchange, move, decltype.
    ::boost::brelm_ptr<::boost::brelm_ptr<int>> pq = ::std::addressof(q);
    * pq = p;
    ::std::destroy_at(::std::addressof(*(p)));
    ::boost::brelm_ptr<int> taken = std::exchange<::boost::brelm_ptr<int>>(q, ::boost::brelm_ptr<int>{__y()});
    decltype(p) moved = std::move(taken);
    printf("%d %d\n", *moved, q == nullptr);
    // CHECK-NEXT: 7 1

    // Containers with their defaults spelled out, and iterators.
    std::vector<::boost::brelm_ptr<int>, std::allocator<::boost::brelm_ptr<int>>> vec;
    vec.push_back(&arr[2]);
    vec.push_back(&arr[0]);
    vec.push_back(&arr[1]);
    vec.push_back(::boost::brelm_ptr<int>{__y(), &x});
    std::set<::boost::brelm_ptr<int>, std::less<::boost::brelm_ptr<int>>, std::allocator<::boost::brelm_ptr<int>>> set(vec.begin(), vec.end());
    std::unordered_set<::boost::brelm_ptr<int>, std::hash<::boost::brelm_ptr<int>>, std::equal_to<::boost::brelm_ptr<int>>, std::allocator<::boost::brelm_ptr<int>>> hashed(vec.begin(), vec.end());
    std::map<::boost::brelm_ptr<int>, int, std::less<::boost::brelm_ptr<int>>, std::allocator<std::pair<const ::boost::brelm_ptr<int>, int>>> counts;
    for (::boost::brelm_ptr<int> e : vec)
        counts[e]++;
    printf("%zu %zu %zu %d\n", set.size(), hashed.count(&arr[1]), counts.size(), counts[p]);
    // CHECK-NEXT: 4 1 4 1
    ::boost::brelm_ptr<int> first{__y(), arr}, last = first + 5;
    std::sort(first, last, std::greater<int>());
    std::vector<int> copy(first, last);
    printf("%d %d %d %td\n", copy[0], copy[4], *std::max_element(first, last), std::find(first, last, 30) - first);
    // CHECK-NEXT: 50 11 50 2

    // A linked list through an incomplete pointee.
    List l3{::boost::brelm_ptr<List>{__y()}, 3}, l2{::boost::brelm_ptr<List>{__y(), &l3}, 2}, l1{::boost::brelm_ptr<List>{__y(), &l2}, 1};
    int total = 0;
    for (::boost::brelm_ptr<List> it{__y(), &l1}; it; it = it->next)
        total = total * 10 + it->value;
    printf("%d\n", total);
    // CHECK-NEXT: 123

    // A volatile pointer variable: read, dereferenced, assigned, copied out.
    ::boost::brelm_ptr<int> volatile vp{__y(), &x};
    ::boost::brelm_ptr<Base> volatile vb{__y(), dp};
    int before = * vp;
    vp = &y;
    int after = vp[0];
    vp = ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);
    bool was_null = !vp;
    vp = p;
    ::boost::brelm_ptr<int> out = vp;
    vb = ::boost::brelm_ptr<Derived>{__y(), &der};
    printf("%d %d %d %d %d\n", before, after, was_null, * out, vb->b);
    // CHECK-NEXT: 7 9 1 7 1

    Holder h;
    printf("%d %d\n", h.p == nullptr, h.q == nullptr);
    // CHECK-NEXT: 1 1
    return 0;
}
