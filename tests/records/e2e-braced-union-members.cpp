// Braced lists of classes holding anonymous unions and structs, and of
// unions, choosing the member to make active: the first by default, another
// by designator; lists nested in arrays, in other aggregates and in class
// templates, omitted members value-initialised.
// RUN: %e2e %s
#include <cstdio>
struct W { union { int i; float f; }; int k; };
struct Outer { W w; int n; };
struct Tagged { int kind; union { int *p; double d; struct { short lo, hi; }; }; };
struct Pt { struct { int x, y; }; int z; };
struct Two { union { int a; char c; }; int mid; union { long l; float g; }; };
template <typename T> struct Box { union { T v; long raw; }; int n; };
struct Named { char name[6]; union { int id; float weight; }; };
union U { int i; float f; };
union S { struct { int a, b; }; double d; };
struct T { int kind; U u; };
int g = 42;
int main() {
  W w = {{3}, 1};
  W v = {{.f = 1.5f}, 2};
  W e = {};
  W b{};
  W d = {.k = 9};
  W arr[3] = {{{4}, 5}, {{.f = 2.5f}, 6}};
  Outer o = {{{7}, 8}, 9};
  Tagged t1 = {1, {&g}};
  Tagged t2 = {2, {.d = 0.25}};
  Tagged t3 = {3, {.lo = 5, .hi = -6}};
  Pt p = {{1, 2}, 3};
  Pt q = {.z = 4};
  Two two = {{.c = 'x'}, 5, {.g = 0.5f}};
  Box<short> box = {{11}, 12};
  Box<double> box2 = {{.raw = 13}, 14};
  box2.raw += 1;
  Named nm = {"abc", {.weight = 3.5f}};
  int local = 17;
  W fromLocal = {{local + 1}, local};
  W copy = v;
  printf("%d %d %g %d %d %d %d\n", w.i, w.k, v.f, v.k, e.i, e.k, b.k);
  printf("%d %d %d %d %g %d %d %d\n", d.i, d.k, arr[0].i, arr[0].k, arr[1].f, arr[2].i, arr[2].k, o.w.i);
  printf("%d %d %d %d %g %d %d %d\n", o.w.k, o.n, t1.kind, *t1.p, t2.d, t3.lo, t3.hi, p.x + p.y + p.z);
  printf("%d %d %d %c %d %g\n", q.x, q.y, q.z, two.c, two.mid, two.g);
  printf("%d %d %ld %d %s %g %d %d %g\n", box.v, box.n, box2.raw, box2.n, nm.name, nm.weight, fromLocal.i, fromLocal.k, copy.f);

  U u = {.f = 1.5f};
  U u0 = {7};
  U ue = {};
  T t{1, {7}};
  T tf{2, {.f = 2.5f}};
  S s = {.d = 0.75};
  S s2 = {{3, 4}};
  U us[2] = {{.f = 3.5f}, {8}};
  printf("%g %d %d %d %d %g %g %d %d %g %d\n", u.f, u0.i, ue.i, t.kind, t.u.i, tf.u.f, s.d, s2.a, s2.b, us[0].f, us[1].i);
}
