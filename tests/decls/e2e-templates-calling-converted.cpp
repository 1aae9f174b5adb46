// Templates are printed as written for now, so they call the program's
// functions and methods without the proxy and with raw values: what they
// call keeps its plain signature (a method called on each element, a CRTP
// base calling the derived class, a free function given a raw pointer),
// and converted code calls it the same way.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: int get() const
// CHECK: int helper(
// CHECK-NEXT: #line
// CHECK-NEXT: int * __raw_p)
#include <cstdio>
#include <vector>
struct Item { int v; int get() const { return v; } void show(const char *tag) const { printf("%s%d\n", tag, v); } };
template <class T> int total(const std::vector<T> &xs) { int s = 0; for (const auto &x : xs) s += x.get(); return s; }
template <class T> void showAll(const std::vector<T> &xs) { for (const auto &x : xs) x.show("item "); }
template <class D> struct Base { int twice() const { return 2 * static_cast<const D *>(this)->value(); } };
struct Crtp : Base<Crtp> { int value() const { return 21; } };
int helper(int *p) { return *p + 1; }
template <class T> int useHelper(T v) { return helper(&v); }
int main() {
  std::vector<Item> xs{{1}, {2}};
  Crtp c;
  printf("%d %d %d %d\n", total(xs), c.twice(), xs[0].get(), useHelper(4));
  showAll(xs);
}
