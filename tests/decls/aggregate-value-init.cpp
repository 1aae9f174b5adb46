// Value-initialised aggregates ("T v{}" and "T v = {}"): a converted class
// is built by its constructor taking only the proxy, which value-initialises
// every member (arrays, pointers to functions and to members, anonymous
// struct members); a lowered union starts with its first member
// value-initialised, also as an anonymous member of a class.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>

struct S { int m; int f(int x) { return x + m; } };
struct Anon { struct { int a; int b; }; int c; };
struct Named { struct { int a; } in; int c; };
struct Agg { int arr[3]; int (*fp)(int); int S::*mp; int (S::*mf)(int); Anon anon; };
// A const member: the class keeps no constructor taking only the proxy, and
// its constant field-wise constructor takes the member's value once const.
struct Constant { const int x; int y; };
// CHECK: constexpr Constant(int const & __l_x, int const & __l_y)
union V { int a; char c; };
// CHECK-LABEL: struct V
// CHECK:       V(::boost::node_proxy const & __y)
// CHECK-NEXT:  {
// CHECK-NEXT:      this->__union_[[V:[0-9]+]]_live_a(__y);
// CHECK-NEXT:      this->__union_[[V]]_.a = {};
// CHECK-NEXT:  }
struct P { int x; int y; };
struct WithUnion { union { int a; float b; }; int k; };
union First { P p; long l; };
union Halves { struct { int lo; int hi; }; long whole; };

Agg global{};
// CHECK: Agg global{__y()};
int count() {
  static Agg once{};
  return ++once.arr[0];
}
// CHECK: static Agg once{::__y()};

int main() {
  Anon a{};
  Anon b = {};
  Named n{};
  Agg g{};
  Agg h = {};
  // CHECK:      Anon a{__y()};
  // CHECK-NEXT: Anon b{__y()};
  // CHECK-NEXT: Named n{__y()};
  // CHECK-NEXT: Agg g{__y()};
  // CHECK-NEXT: Agg h{__y()};
  Constant k{};
  V v{};
  WithUnion s{};
  First f{};
  Halves z{};
  count();
  printf("%d %d %d %d %d\n", a.a + a.b + a.c, b.c, n.in.a + n.c, v.a, s.a + s.k);
  printf("%d %d %d %d %d\n", g.arr[2], g.fp == nullptr, g.mp == nullptr,
         g.mf == nullptr, g.anon.b);
  printf("%d %d %d %d %d\n", h.arr[0], global.arr[1], k.x + k.y, count(),
         global.anon.c);
  printf("%d %d\n", f.p.x + f.p.y, z.lo + z.hi);
}
