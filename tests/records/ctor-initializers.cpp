// Initialiser lists of constructors defined in their class: converted bases
// and members receive the proxy, a converted base left implicit is
// initialised explicitly, array members become runtime nodes, and converted
// members without an initialiser get their default initialiser after the
// written ones.  A delegating constructor has only its delegation.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %rt-cxx -Wno-reorder-ctor -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-reorder -fsyntax-only %t.cpp
// RUN: %e2e %s
#include <cstdio>

struct B {
  int b;
};
struct M {
  M(int x, int y) : s(x + y) {}
  int s;
};
struct C {
  int c;
};
struct D : B {
  int *p;
  int n;
  int a[3];
  int l[3];
  M m;
  C c;
  int *q;
  D() : n(1), a{}, l{4, 5}, m(1, 2), c{} {}
  D(int *r) : B(), q(r), n(2), m(3, 4) {}
  D(int x, int y) : D() { n = x + y; }
};
// CHECK-LABEL: struct D : public B
// CHECK:       D(::boost::node_proxy const & __y){{ *}}: B{__y()}
// CHECK-NEXT:  , n(1)
// CHECK-NEXT:  , a(__y(), new (__y()) ::boost::node<std::array<int, 3>>{})
// CHECK-NEXT:  , l(__y(), new (__y()) ::boost::node<std::array<int, 3>>{4, 5, (int){}})
// CHECK-NEXT:  , m{__y(), 1, 2}
// CHECK-NEXT:  , c{::boost::make<C>()(__y())}
// CHECK-NEXT:  , p{__y(), }
// CHECK-NEXT:  , q{__y(), }
// CHECK-NEXT:  {
// A written base initialiser without arguments keeps the proxy; the
// members follow in the order of the list, then the defaults in field
// order.
// CHECK:       ::boost::brelm_ptr<int> r){{ *}}: B{__y(), }
// CHECK-NEXT:  , n(2)
// CHECK-NEXT:  , m{__y(), 3, 4}
// CHECK-NEXT:  , q{__y(), r}
// CHECK-NEXT:  , p{__y(), }
// CHECK-NEXT:  , a(__y(), new (__y()) ::boost::node<std::array<int, 3>>{(int){}, (int){}, (int){}})
// CHECK-NEXT:  , l(__y(), new (__y()) ::boost::node<std::array<int, 3>>{(int){}, (int){}, (int){}})
// CHECK-NEXT:  , c{__y(), }
// CHECK-NEXT:  {
// CHECK:       int y){{ *}}: D{{[({]}}__y(){{.*}}
// CHECK-NEXT:  {

// A member kept raw is initialised as written.
struct Raw {
  [[clang::annotate("vultix::raw")]] int *raw;
  int *conv;
  Raw(int *r) : raw(r), conv(r) {}
};
// CHECK-LABEL: struct Raw
// CHECK:       ::boost::brelm_ptr<int> r){{ *}}: raw(r)
// CHECK-NEXT:  , conv{__y(), r}

int main() {
  D d;
  D e(&d.n);
  D f(1, 2);
  int v = 8;
  Raw r(&v);
  std::printf("%d %d %d %d %d %d\n", d.n, e.m.s, f.n, d.l[1], d.a[2], *e.q);
  std::printf("%d %d %d\n", d.p == nullptr, f.l[0], *r.raw + *r.conv);
  return 0;
}
