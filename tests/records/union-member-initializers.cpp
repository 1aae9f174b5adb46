// A default member initialiser of a union member stays with the member in
// the storage union, and the wrapper starts with that member active (its
// destroyer and copier set), so that copies carry its value; a constructor
// that initialises another member switches to that one.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>

struct T { union { int a = 7; float b; }; int k = 3; };
// CHECK-LABEL: struct T
// CHECK:       union __union_[[T:[0-9]+]] {
// CHECK-NEXT:      int a = 7;
// CHECK-NEXT:      float b;
// CHECK:       void (* __union_[[T]]_dtor)(void *) = & ::boost::union_destroy< typename ::std::remove_reference< decltype(__union_[[T]]_.a) >::type >;
// CHECK-NEXT:  void (* __union_[[T]]_copier)(void *, void const *) = & ::boost::union_copy< typename ::std::remove_reference< decltype(__union_[[T]]_.a) >::type >;

struct R { union { struct { int lo = 1; int hi = 2; }; long whole; }; };
// CHECK-LABEL: struct R
// CHECK:       union __union_[[R:[0-9]+]] {
// CHECK-NEXT:      struct {
// CHECK-NEXT:          int lo = 1;
// CHECK-NEXT:          int hi = 2;
// CHECK:       void (* __union_[[R]]_dtor)(void *) = & __union_[[R]]_m0_dtor;
// CHECK-NEXT:  void (* __union_[[R]]_copier)(void *, void const *) = & __union_[[R]]_m0_copier;

union D { int i; char c = 'x'; };
struct Q { int k; union { int x = 9; float y; }; Q(int v) : k(v), y(1.5f) {} };
int g = 42;
struct Ptr { union { int *p = &g; long l; }; };

int main() {
  T t;
  R r;
  D d;
  Q q(3);
  Ptr pt;
  T t2 = t;
  T t3;
  t3 = t;
  t3.b = 2.5f;
  T t4(t3);
  R r2 = r;
  D d2 = d;
  Ptr pt2 = pt;
  printf("%d %d %d %d %d %c %c %d %f\n", t.a, t2.a, t3.k, r.lo + r.hi,
         r2.lo + r2.hi, d.c, d2.c, q.k, q.y);
  printf("%f %d %d\n", t4.b, *pt.p, *pt2.p);
}
