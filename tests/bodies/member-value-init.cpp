// Array members that a constructor leaves out or value-initialises: the
// runtime node holds elements of the type the member's runtime array
// declares, so pointers to functions and to member functions keep the proxy
// parameter in the node's element type and in each value-initialised
// element, like the declarations that are stored in them.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>

struct S {
  int m;
  int f(int x) { return x + m; }
};
int twice(int x) { return 2 * x; }
struct Anon { struct { int a; int b; } in; int c; };
enum Color { Red, Green };

struct Holder {
  Anon as[2];
  int (*fps[2])(int);
  int S::*mps[2];
  int (S::*mfs[2])(int);
  Color colors[2];
  Holder() {}
};
// CHECK-LABEL: struct Holder
// CHECK: fps(__y(), new (__y()) ::boost::node<std::array<int (*)(::boost::node_proxy const &, int), 2>>{(int (*)(::boost::node_proxy const &, int)){}, (int (*)(::boost::node_proxy const &, int)){}})
// CHECK: mps(__y(), new (__y()) ::boost::node<std::array<int S::*, 2>>{(int S::*){}, (int S::*){}})
// CHECK: mfs(__y(), new (__y()) ::boost::node<std::array<int (S::*)(::boost::node_proxy const &, int), 2>>{(int (S::*)(::boost::node_proxy const &, int)){}, (int (S::*)(::boost::node_proxy const &, int)){}})

struct Zeroed {
  Anon as[2];
  int (*fps[2])(int);
  int S::*mps[2];
  int (S::*mfs[2])(int);
  int grid[2][2];
  Zeroed() : as(), fps(), mps(), mfs(), grid() {}
};
// CHECK-LABEL: struct Zeroed
// CHECK: mfs(__y(), new (__y()) ::boost::node<std::array<int (S::*)(::boost::node_proxy const &, int), 2>>{})

int main() {
  Holder h;
  Zeroed z;
  S s{5};
  h.fps[1] = twice;
  h.mps[0] = &S::m;
  h.mfs[1] = &S::f;
  h.colors[0] = Green;
  h.as[1].c = 3;
  printf("%d %d %d %d %d\n", h.fps[1](4), s.*h.mps[0],
         (int)(h.mfs[1] == &S::f), (int)h.colors[0], h.as[1].c);
  printf("%d %d %d %d %d\n", z.as[1].c + z.as[0].in.b, z.fps[0] == nullptr,
         z.mps[1] == nullptr, z.mfs[0] == nullptr, z.grid[1][1] + z.grid[0][1]);
}
