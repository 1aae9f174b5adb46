// Generic lambdas calling members of their `auto` parameters: which member
// is called is known only to the compiler of the output, so the call takes
// the adaptive form, which passes the proxy when the member takes it (a
// converted class) and not otherwise (std::string::size).
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: ::boost::proxy_call(__y(), [&](auto &&... __a) -> decltype(b.get(static_cast<decltype(__a)>(__a)...))
#include <cstdio>
#include <string>
#include <vector>
#include <algorithm>
struct Box { int v; int get() const { return v; } int add(int *p) const { return v + *p; } };
int main() {
  auto f = [](auto &b) { return b.get(); };
  auto g = [](const auto &b, int x) { return b.add(&x); };
  auto h = [](const auto &s) { return (int)s.size(); };
  Box box{4}; std::string s = "abc";
  std::vector<Box> v{{3}, {1}, {2}};
  std::sort(v.begin(), v.end(), [](const auto &a, const auto &b) { return a.get() < b.get(); });
  printf("%d %d %d %d\n", f(box), g(box, 5), h(s), v[0].get());
}
