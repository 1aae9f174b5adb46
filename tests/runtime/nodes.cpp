// node<T> and the allocation functions that take the proxy: every node form
// of a converted `new`, a class's own allocator used for its nodes, the raw
// and placement forms, explicit calls (also with the nothrow and alignment
// tags), and the factories for system owners.
//
// RUN: %rt-cxx %s -o %t.clang && %t.clang | FileCheck %s
// RUN: %rt-gxx -O2 %s -o %t.gcc && %t.gcc | FileCheck %s
// RUN: %rt-cxx %rt-san %s -o %t.san && %t.san | FileCheck %s

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Inputs/framing.hpp"

struct Pair { int a; int b; };

struct S {
    int a, b;
    S(::boost::node_proxy const & __y) : a(1), b(2) { }
    S(::boost::node_proxy const & __y, int a, int b) : a(a), b(b) { }
    ~S() { printf("~S\n"); }
};

// Neither copyable nor movable: built in place through emplace.
struct Pinned {
    int v;
    Pinned(::boost::node_proxy const & __y, int v) : v(v) { }
    Pinned(Pinned const &) = delete;
};

// A class with its own counting allocator; the proxy comes second.
struct Counted {
    static int allocations, releases;
    int v = 0;
    static void * operator new(size_t __s, ::boost::node_proxy const & __y) { ++allocations; return ::operator new(__s); }
    static void * operator new(size_t __s, ::boost::node_proxy const & __y, int extra) { allocations += extra; return ::operator new(__s); }
    // for system code, which passes no proxy (operator new takes it second)
    static void * operator new(size_t __s) { return operator new(__s, ::__y()); }
    static void operator delete(void * p) { ++releases; ::operator delete(p); }
    Counted(::boost::node_proxy const & __y) { }
    Counted(::boost::node_proxy const & __y, int v) : v(v) { }
};
int Counted::allocations = 0;
int Counted::releases = 0;

struct alignas(64) Wide { int v; };

// An arena allocation function of the program: non-template and exact, it
// wins over the runtime's placement form.
struct Arena { long pool[8]; int used = 0; };
void * operator new(size_t __s, ::boost::node_proxy const & __y, ::boost::brelm_ptr<Arena> a)
{
    printf("arena %zu\n", __s);
    return & a->pool[a->used++];
}

template <class T, class A>
static ::boost::brelm_ptr<T> create(::boost::node_proxy const & __y, A a)
{
    return ::boost::brelm_ptr<T>{__y(), new (__y()) ::boost::node<T>{::boost::emplace_tag{}, [&]{ return ::boost::make<T>()(__y(), a); }}};
}

template <class T>
static ::boost::brelm_ptr<T> construct_at(::boost::node_proxy const & __y, void * where, int v)
{
    return ::boost::brelm_ptr<T>{__y(), ::boost::make_at<T>()(where, __y(), v)};
}

int main()
{
    // Object nodes: from a value, value-initialised, forwarded, braced.
    ::boost::brelm_ptr<int> i{__y(), new (__y()) ::boost::node<int>{5}};
    ::boost::brelm_ptr<double> d{__y(), new (__y()) ::boost::node<double>{}};
    ::boost::brelm_ptr<char> c{__y(), new (__y()) ::boost::node<char>{200}};
    ::boost::brelm_ptr<Pair> pa{__y(), new (__y()) ::boost::node<Pair>{3, 4}};
    ::boost::brelm_ptr<Pair> pb{__y(), new (__y()) ::boost::node<Pair>{{5, 6}}};
    ::boost::brelm_ptr<S> s1{__y(), new (__y()) ::boost::node<S>{__y()}};
    ::boost::brelm_ptr<S> s2{__y(), new (__y()) ::boost::node<S>{__y(), 7, 8}};
    ::boost::brelm_ptr<::boost::brelm_ptr<int>> pp{__y(), new (__y()) ::boost::node<::boost::brelm_ptr<int>>{}};
    printf("%d %g %d %d %d %d %d %d\n", *i, *d, c[0] == (char)200, pa->a + pa->b, pb->a + pb->b, s1->a + s1->b, s2->a + s2->b, *pp == nullptr);
    // CHECK: 5 0 1 7 11 3 15 1

    // Dependent type: emplace, also for a type that cannot move.
    ::boost::brelm_ptr<Pinned> pin = create<Pinned>(__y(), 9);
    ::boost::brelm_ptr<long> lp = create<long>(__y(), 10);
    printf("%d %ld\n", pin->v, *lp);
    // CHECK-NEXT: 9 10

    // `new T[n]`: a vector node; `new T[0]` still gives a non-null pointer.
    int n = 4, none = 0;
    ::boost::brelm_ptr<int> v{__y(), new (__y()) ::boost::node<std::vector<int>>(std::vector<int>(n))};
    ::boost::brelm_ptr<int> v0{__y(), new (__y()) ::boost::node<std::vector<int>>(std::vector<int>(none))};
    v[3] = 2;
    printf("%d %d %d\n", v[0] + v[3], v0 != nullptr, v0 != v);
    // CHECK-NEXT: 2 1 1

    // A pointer template other than brelm_ptr holds fixed arrays itself.
    ::boost::shared_node_ptr<int> sh{__y(), new (__y()) ::boost::node<std::array<int, 3>>{(int){}, (int){}, 6}};
    printf("%d %d\n", sh[0], sh[2]);
    // CHECK-NEXT: 0 6

    // `delete` is a no-op: destructors of nodes do not run.
    ; // delete is a no-op for brelm_ptr
    printf("after delete\n");
    // CHECK-NEXT: after delete

    // A class's own allocator allocates its nodes, also with member
    // placement arguments and for plain `new` of system owners.
    ::boost::brelm_ptr<Counted> k1{__y(), new (__y()) ::boost::node<Counted>{__y()}};
    ::boost::brelm_ptr<Counted> k2{__y(), new (__y(), 10) ::boost::node<Counted>{__y(), 3}};
    std::unique_ptr<Counted> owned(::boost::new_into_system_owner_use_make_unique<Counted>(__y(), 4));
    printf("%d %d %d %d\n", Counted::allocations, k2->v, owned->v, Counted::releases);
    // CHECK-NEXT: 12 3 4 0
    owned.reset();
    printf("%d\n", Counted::releases);
    // CHECK-NEXT: 1

    // Over-aligned nodes keep their alignment.
    ::boost::brelm_ptr<Wide> wide{__y(), new (__y()) ::boost::node<Wide>{}};
    printf("%d\n", (int)((uintptr_t)(Wide *)(wide) % 64));
    // CHECK-NEXT: 0

    // Raw forms: the usual allocation, so delete and delete[] match.
    int * raw = new (__y()) int[n]{1, 2};
    S * rs = ::new (__y()) S(__y(), 1, 2);
    void * block = operator new(16, __y());
    Wide * rw = new (__y()) Wide{7};
    printf("%d %d %d %d\n", raw[1], rs->b, block != nullptr, rw->v);
    // CHECK-NEXT: 2 2 1 7
    delete[] raw;
    delete rs;
    // CHECK-NEXT: ~S
    ::operator delete(block);
    delete rw;

    // Placement forms into a runtime array, a smart pointer, a raw pointer.
    ::boost::brelm_array<long , 4> buf = ::boost::brelm_array<long , 4> (__y(), new ::boost::node<std::array<long, 4>>(::boost::emplace_tag{}, [&]{ return std::array<long, 4>{{(long)(0), (long)(0), (long)(0), (long)(0)}}; }));
    Pair * in_buf = ::new (__y(), buf) Pair{8, 9};
    ::boost::brelm_ptr<void> mem{__y(), malloc(sizeof(Pair))};
    Pair * in_mem = new (__y(), mem) Pair{1, 1};
    void * raw_mem = malloc(sizeof(Pair));
    Pair * in_raw = new (__y(), ::boost::place_arg(__y(), raw_mem)) Pair{2, 3};
    int * ints = new (__y(), buf) int[2];
    printf("%d %d %d %d %d\n", (void *)in_buf == (void *)buf.data(), buf[0] == (8 | (9L << 32)) || buf[0] != 0, in_mem->a, in_raw->b, (void *)ints == (void *)buf.data());
    // CHECK-NEXT: 1 1 1 3 1
    free(mem);
    free(raw_mem);

    // The program's arena wins over the runtime's placement form.
    Arena arena;
    ::boost::brelm_ptr<Arena> ap{__y(), &arena};
    int * from_arena = new (__y(), ap) int(5);
    Pair * again = new (__y(), ::boost::place_arg(__y(), &arena)) Pair{4, 4};
    void * explicit_call = operator new(sizeof(long), __y(), ap);
    printf("%d %d %d %d\n", *from_arena, again->a, arena.used, explicit_call == & arena.pool[2]);
    // CHECK-NEXT: arena 4
    // CHECK-NEXT: arena 8
    // CHECK-NEXT: arena 8
    // CHECK-NEXT: 5 4 3 1

    // Explicit calls of a class's allocation function (dependent form).
    void * member_block = Counted::operator new(sizeof(Counted), __y(), ::boost::place_arg(__y(), 2));
    printf("%d\n", Counted::allocations);
    // CHECK-NEXT: 14
    Counted::operator delete(member_block);

    // make_at: a placement new of a dependent type gives the raw pointer.
    long slot[2] = {0, 0};
    ::boost::brelm_ptr<Counted> at = construct_at<Counted>(__y(), slot, 6);
    printf("%d %d\n", at->v, (void *)at.get() == (void *)slot);
    // CHECK-NEXT: 6 1

    // make_unique and make_shared of system code.
    std::unique_ptr<S> us = ::boost::proxy_make_unique<S>(__y(), 2, 3);
    std::shared_ptr<Pair> sp = ::boost::proxy_make_shared<Pair>(__y(), 4, 5);
    std::unique_ptr<Pinned> up = ::boost::proxy_make_unique<Pinned>(__y(), 6);
    printf("%d %d %d\n", us->a + us->b, sp->a + sp->b, up->v);
    // CHECK-NEXT: 5 9 6

    // The standard tags with the proxy second: new (std::nothrow) of a
    // scalar and an array, and explicit nothrow and aligned calls.
    ::boost::brelm_ptr<int> nt = ::boost::brelm_ptr<int>{__y(), new (__y(), std::nothrow) int{8}};
    ::boost::brelm_ptr<int> nta = ::boost::brelm_ptr<int>{__y(), new (__y(), std::nothrow) int[3]()};
    void * rn = ::operator new(8, __y(), std::nothrow);
    void * rna = ::operator new[](8, __y(), std::nothrow);
    void * ral = ::operator new(64, __y(), std::align_val_t(64));
    void * raln = ::operator new[](64, __y(), std::align_val_t(64), std::nothrow);
    printf("%d %d %d %d %d\n", *nt, nta[2], rn != nullptr && rna != nullptr, (int)(reinterpret_cast<std::uintptr_t>(ral) % 64), (int)(reinterpret_cast<std::uintptr_t>(raln) % 64));
    // CHECK-NEXT: 8 0 1 0 0
    ::operator delete(rn);
    ::operator delete[](rna);
    ::operator delete(ral, std::align_val_t(64));
    ::operator delete[](raln, std::align_val_t(64));
    return 0;
    // CHECK-NEXT: ~S
    // CHECK-NOT: ~S
}
