// What templates call.  A function template is converted, so the methods
// it calls on each element and the free function it hands a pointer keep
// their proxy; so does the method of the derived class that a CRTP base
// calls.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: int get(::boost::node_proxy const & __y) const
// CHECK: int twice(::boost::node_proxy const & __y) const
// CHECK: return 2 * {{.*}}->value(__y());
// CHECK: int value(::boost::node_proxy const & __y) const
// CHECK: int helper(::boost::node_proxy const & __y,
// CHECK: return helper(__y(), ::boost::brelm_ptr<int>{__y(), &v});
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
