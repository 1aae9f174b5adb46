// Template arguments that are const pointers keep their const when the
// pointer becomes a smart pointer: a map keyed by pointers names its value
// type pair<Node *const, V> in the allocator argument, and the library
// checks that both agree.  A template parameter deduced as a const type
// (T = const int from `T *`) spells its const once.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: not grep -n "const const" %t.cpp
// RUN: %e2e %s
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

struct Node {
  int v;
};

Node g{3};

template <typename T> int deref(T *p) { return *p; }
struct Holder {
  int v = 4;
  int get() const { return deref(&v); }
};

int main() {
  Node a{1}, b{2};
  std::map<Node *, int> rank;
  rank[&a] = 10;
  rank[&b] = 20;
  // CHECK: std::map<::boost::brelm_ptr<Node>, int, std::less<::boost::brelm_ptr<Node>>, std::allocator<std::pair<::boost::brelm_ptr<Node> const, int>>> rank;
  std::map<const Node *, Node *> link;
  link[&g] = &a;
  // CHECK: std::allocator<std::pair<::boost::brelm_ptr<const Node> const, ::boost::brelm_ptr<Node>>>> link;
  std::vector<std::pair<Node *const, int>> pairs{{&a, 1}, {&b, 2}};
  std::set<Node *> seen{&a, &g};
  int sum = 0;
  for (const auto &[node, r] : rank)
    sum += node->v * r;
  for (auto &p : pairs)
    sum += p.first->v * p.second;
  const int limit = 5;
  sum += deref(&limit) + Holder{}.get();
  printf("%d %d %zu %d\n", sum, link[&g]->v, seen.size(), seen.count(&b) == 0);
  return 0;
}
