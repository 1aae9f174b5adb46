// Lambdas that converted code calls take the proxy first and their calls
// pass it; lambdas handed to the standard library (std::function, the
// algorithms) or generic ones keep their written head and open their proxy
// from the innermost live one.  Either way captures, parameters, mutable
// and result types stay as written, and the bodies are converted: they
// call converted functions and methods, walk converted pointers, are
// invoked on the spot, and recurse through std::function.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct Node {
  int value;
  Node *next;
};

Node *push(Node *head, int v) { return new Node{v, head}; }

// A converted function that hands its callable to std::function: the
// lambdas given to it keep their written head.
int applyTwice(const std::function<int(int)> &f, int v) { return f(f(v)); }

class Registry {
public:
  void add(const std::string &name, int weight) { items_.push_back({name, weight}); }
  int totalWeight() const {
    int sum = 0;
    std::for_each(items_.begin(), items_.end(),
                  [&](const Item &it) { sum += it.weight * scale_; });
    return sum;
  }
  // The body calls a method that takes the proxy.
  std::function<int()> weigher() {
    return [this] { return totalWeight() + 1; };
  }
  // A copy of the object: later changes do not reach it.
  std::function<int()> snapshot() {
    return [*this]() { return totalWeight(); };
  }
  // CHECK: ([*this]()
  void setScale(int s) { scale_ = s; }

private:
  struct Item {
    std::string name;
    int weight;
  };
  std::vector<Item> items_;
  int scale_ = 1;
};

int main() {
  Node *list = nullptr;
  auto fill = [&list](int n) {
    for (int i = 1; i <= n; ++i)
      list = push(list, i * i);
  };
  fill(5);
  // CHECK:      auto fill = [&list](::boost::node_proxy const & __y, int n)
  // CHECK-NEXT: {
  // CHECK-NEXT:     {
  // CHECK-NEXT:         ::boost::node_proxy const & __x = __y();
  // CHECK-NEXT:         ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
  // CHECK-NEXT:         for (int i = 1; i <= n; ++i)
  // CHECK-NEXT:             list = {{.*}}push(__y(), list, i * i)
  // CHECK:      fill(__y(), 5);
  auto find = [](Node *head, int v) -> Node * {
    for (Node *p = head; p; p = p->next)
      if (p->value == v)
        return p;
    return nullptr;
  };
  // CHECK: auto find = [](::boost::node_proxy const & __y, Node *head, int v) -> Node *
  Node *n9 = find(list, 9);
  // CHECK: find(__y(), list, 9)
  printf("found9 %d next %d missing %d\n", n9->value, n9->next->value,
         find(list, 7) == nullptr);

  int counter = 0;
  auto next = [counter]() mutable { return ++counter; };
  next();
  printf("counter %d next %d\n", counter, next());
  // CHECK: auto next = [counter](::boost::node_proxy const & __y) mutable

  auto add = [](auto a, auto b) { return a + b; };
  auto sumAll = [](auto... xs) { return (xs + ... + 0); };
  // CHECK:      auto sumAll = [](auto... xs)
  // CHECK-NEXT: {
  // CHECK-NEXT:     {
  // CHECK-NEXT:         ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, * ::boost::node_proxy::top_node_proxy());
  auto apply = [](int (*f)(int), int v) { return f(v); };
  // CHECK: auto apply = [](::boost::node_proxy const & __y, int (*f)(int), int v)
  printf("fold %d apply %d\n", sumAll(1, 2, 3), apply([](int x) { return x * 5; }, 4));
  printf("generic %d %.1f %s\n", add(2, 3), add(1.5, 2.0),
         add(std::string("ab"), std::string("cd")).c_str());

  std::function<int(int)> fact = [&fact](int n) { return n <= 1 ? 1 : n * fact(n - 1); };
  printf("fact %d iife %d\n", fact(6), [](int a, int b) { return a * b; }(6, 7));

  Registry reg;
  reg.add("anvil", 50);
  reg.add("feather", 1);
  auto w = reg.weigher();
  auto s = reg.snapshot();
  reg.setScale(2);
  printf("weigher %d snapshot %d\n", w(), s());

  std::vector<std::string> names = {"pear", "fig", "banana", "kiwi"};
  std::sort(names.begin(), names.end(),
            [prefix = std::string("b")](const std::string &a, const std::string &b) {
              bool pa = a.compare(0, prefix.size(), prefix) == 0;
              bool pb = b.compare(0, prefix.size(), prefix) == 0;
              return pa != pb ? pa : a < b;
            });
  // CHECK: std::sort(names.begin(), names.end(), [prefix = {{.*}}](const std::string &a, const std::string &b)
  // CHECK-NEXT: {
  // CHECK-NEXT:     {
  // CHECK-NEXT:         ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, * ::boost::node_proxy::top_node_proxy());
  for (const auto &n : names)
    printf("%s ", n.c_str());
  printf("\n");

  std::map<std::string, std::function<int(int, int)>> ops;
  ops["add"] = [](int a, int b) { return a + b; };
  ops["mul"] = [](int a, int b) { return a * b; };
  for (const auto &[key, op] : ops)
    printf("%s -> %d\n", key.c_str(), op(7, 3));

  int total = 0;
  auto sum = [&total](const Node *p) {
    for (; p; p = p->next)
      total += p->value;
    return total;
  };
  printf("sum %d\n", sum(list));

  // Called here and handed to the library: one head serves both.
  auto inc = [](int v) { return v + 1; };
  std::vector<int> values = {1, 2, 3};
  std::transform(values.begin(), values.end(), values.begin(), inc);
  printf("inc %d %d %d twice %d\n", inc(0), values[0], values[2], applyTwice(inc, 5));
  // CHECK: auto inc = [](int v)
  // CHECK: inc(0)
  return 0;
}
