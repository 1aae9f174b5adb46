// Unions of the converted code are printed as structs holding a union
// wrapper, so no text may name one with "union": typedefs of unnamed
// unions, typedefs and declarations written "union X", array elements,
// allocations, parameters and bodies kept raw, pointers to functions,
// template arguments, casts (also of `this`), and a union hidden by a
// function of the same name ("struct" there).  A union outside the converted code keeps its keyword.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s --check-prefix=NOUNION
// NOUNION-NOT: union {{V|U|W|In|Hid|__anon}}
#include <csignal>
#include <cstdio>
#include <vector>

typedef union { int i; float f; } U;
// CHECK: typedef struct __anon_{{[0-9a-f_]+}}_U U;
union V;
typedef union V VV;
union V { int a; char c; int self() { return ((union V *)this)->a; } };
struct W { typedef union { int x; } In; In in; };
// CHECK: typedef struct __anon_W_{{[0-9a-f_]+}}_In In;

union V garr[2];
// CHECK: ::boost::brelm_array<struct V , 2> garr
struct Holder { union V hv; union V *hp; union V harr[2]; };
int take(union V *p, union V &r, const union V &c) { return p->a + r.a + c.a; }
int geta(union V *p) { return p->a; }
int apply(int (*f)(union V *), union V *p) { return f(p); }

[[clang::annotate("vultix::raw_params")]] int rawParams(union V *p) { return p->a; }
[[clang::annotate("vultix::raw_body")]] int rawBody(union V *p, union sigval *s) {
  union V arr[2];
  union sigval kept[1];
  arr[1] = *p;
  kept[0] = *s;
  return arr[1].a + kept[0].sival_int;
}
// CHECK-LABEL: int rawBody(
// CHECK: struct V arr[2]
// CHECK: union sigval kept[1]

union Hid { int h; };
int Hid(int x) { return x + 1; }
union Hid hid;
// CHECK: struct Hid hid =

int main() {
  U u; u.i = 3;
  VV v; v.a = 4;
  W w; w.in.x = 5;
  union V arr[2];
  arr[1].a = 6;
  Holder h; h.hp = &v; h.harr[0].a = 7;
  std::vector<union V> vec(2);
  vec[1].a = 8;
  union V *n = new union V;
  n->a = 9;
  union sigval s; s.sival_int = 10;
  hid.h = Hid(10);
  garr[0].a = 12;
  const union V *cv = (const union V *)&v;
  printf("%d %d %d %d %d %d %d %d %d\n", u.i, take(&v, v, v), w.in.x + arr[1].a,
         h.hp->a + h.harr[0].a, apply(geta, &v), vec[1].a + n->a,
         rawParams(&v) + rawBody(&v, &s), hid.h + garr[0].a,
         cv->a + v.self() + ((union V *)n)->a);
}
