// The specialisations a unit uses come out in the order of their first use,
// the same on every run: nothing in the output may follow the addresses of
// the front end's objects.  Reordering the uses reorders the output.
//
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 > %t.first
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 > %t.second
// RUN: diff %t.first %t.second
// RUN: FileCheck %s < %t.first
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 -DREORDERED \
// RUN:   | FileCheck --check-prefix=REORDERED %s
// RUN: %e2e %s

#include <cstdio>

struct A { int v = 1; };
struct B { int v = 2; };
struct C { int v = 3; };
struct D { int v = 4; };

template <class T> struct Box {
  T *item;
  T value;
  int get() const { return item ? item->v : value.v; }
};

template <class T> int weigh(T *t) { return t->v * 10; }

int main() {
  int sum = 0;
#ifndef REORDERED
  Box<A> a{nullptr, A()};
  Box<B> b{nullptr, B()};
  C c;
  D d;
  sum += weigh(&c) + weigh(&d);
  Box<C> bc{&c, C()};
  Box<D> bd{&d, D()};
#else
  D d;
  C c;
  sum += weigh(&d) + weigh(&c);
  Box<D> bd{&d, D()};
  Box<C> bc{&c, C()};
  Box<B> b{nullptr, B()};
  Box<A> a{nullptr, A()};
#endif
  sum += a.get() + b.get() + bc.get() + bd.get();
  std::printf("%d\n", sum);
  return 0;
}

// CHECK:      {{^}}struct Box<A>{{$}}
// CHECK:      {{^}}struct Box<B>{{$}}
// CHECK:      {{^}}struct Box<C>{{$}}
// CHECK:      {{^}}struct Box<D>{{$}}
// CHECK:      {{^}}int weigh<C>(
// CHECK:      {{^}}int weigh<D>(

// REORDERED:  {{^}}struct Box<D>{{$}}
// REORDERED:  {{^}}struct Box<C>{{$}}
// REORDERED:  {{^}}struct Box<B>{{$}}
// REORDERED:  {{^}}struct Box<A>{{$}}
// REORDERED:  {{^}}int weigh<D>(
// REORDERED:  {{^}}int weigh<C>(
