// Aggregates with base classes built from braced lists: the bases' values
// come first, an empty base takes `{}`, omitted ones are value-initialised;
// anonymous unions follow as in a class without bases.
// RUN: %e2e %s
#include <cstdio>
struct Base { int id; int *ref; };
struct Derived : Base { int extra; };
struct Empty {};
struct Tagged : Empty { int v; };
struct Two : Base, Tagged { const char *name; };
template <typename T> struct Holder { T *held; };
template <typename T> struct Named : Holder<T> { const char *name; };
struct OnlyBase : Base {};
struct Variant : Base { union { int i; float f; }; int k; };
int g = 7;
int main() {
  Derived d{{1, &g}, 2};
  Derived d2 = {};
  Derived d3{{4}};
  Tagged t{{}, 4};
  Two two{{5, &g}, {{}, 6}, "two"};
  Named<int> n{{&g}, "n"};
  OnlyBase ob{{8, &g}};
  Variant var{{9, &g}, {.f = 2.5f}, 3};
  Variant var0{{1}, {5}};
  printf("%d %d %d %d %d %d %d\n", d.id, *d.ref, d.extra, d2.id, d2.ref == nullptr, d3.id, d3.extra);
  printf("%d %d %d %s %d %s %d\n", t.v, two.id, two.v, two.name, *n.held, n.name, *ob.ref + ob.id);
  printf("%d %d %g %d %d %d %d\n", var.id, *var.ref, var.f, var.k, var0.id, var0.i, var0.k);
}
