// Pointers to members of a converted class take the proxy and converted
// parameter types like the members they point to; a pointer to a function
// pointer points at converted function pointers, and a call through it
// passes the proxy.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: void (G::*fn)(::boost::node_proxy const &, ::boost::brelm_ptr<const char>) const = &G::greet;
// CHECK: ::boost::brelm_ptr<int (*)(::boost::node_proxy const &, int, int)> op
// CHECK: (*op)(__y(), 2, 5)
#include <cstdio>
struct G { int n = 1; void greet(const char *who) const { printf("hi %s %d\n", who, n); } int twice(int *p) { return 2 * *p; } };
int add(int a, int b) { return a + b; }
int mul(int a, int b) { return a * b; }
int main() {
  G g;
  void (G::*fn)(const char *) const = &G::greet;
  (g.*fn)("bob");
  int (G::*tw)(int *) = &G::twice;
  int v = 4;
  int (*ops[2])(int, int) = {add, mul};
  int (**op)(int, int) = ops;
  printf("%d %d %d\n", (g.*tw)(&v), (*op)(2, 5), op[1](2, 5));
}
