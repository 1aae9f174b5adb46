// Lambdas in more places: at namespace scope (before the record printer
// has printed their closure classes), in default member initialisers,
// converted to a C function pointer for qsort, capturing structured
// bindings, throwing, keeping a static local, nested, with default
// arguments and noexcept; constexpr lambdas that constant expressions call
// stay as written and are called without the proxy.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

static auto square = [](int x) { return x * x; };
std::function<int(int)> globalTwice = [](int x) { return 2 * x; };
// CHECK: static auto square = [](::boost::node_proxy const & __y, int x)
// CHECK: std::function<int (int)> globalTwice = {{.*}}[](int x)

constexpr auto triple = [](int x) { return x * 3; };
static_assert(triple(2) == 6);
constexpr int kSize = [] { int s = 0; for (int i = 1; i <= 3; ++i) s += i; return s; }();
int table[kSize];
// CHECK: static_assert(triple(2) == 6);

struct Widget {
  int id;
  std::function<int(int)> scale = [](int v) { return v * 10; };
};

int *largest(std::vector<int> &v) {
  int *best = nullptr;
  auto consider = [&best](int &x) { if (!best || x > *best) best = &x; };
  for (int &x : v) consider(x);
  return best;
}

int main() {
  printf("square %d twice %d\n", square(7), globalTwice(8));
  constexpr int local = triple(5);
  printf("triple %d %d table %zu\n", triple(7), local, sizeof(table) / sizeof(table[0]));
  Widget w{4};
  printf("%d\n", w.scale(3));

  int data[] = {5, 2, 8, 1};
  qsort(data, 4, sizeof(int), [](const void *a, const void *b) {
    return *static_cast<const int *>(a) - *static_cast<const int *>(b);
  });
  printf("sorted %d %d %d %d\n", data[0], data[1], data[2], data[3]);

  std::vector<int> v{3, 9, 4};
  int *big = largest(v);
  *big += 1;
  printf("largest %d\n", v[1]);

  std::map<std::string, int> m{{"a", 1}, {"b", 2}};
  for (auto &[key, val] : m) {
    auto bump = [&val, k = key](int by) { val += by * (int)k.size(); };
    bump(5);
  }
  printf("a %d b %d\n", m["a"], m["b"]);

  auto safeDiv = [](int a, int b) -> int {
    if (b == 0)
      throw std::invalid_argument("division by zero");
    return a / b;
  };
  try {
    printf("div %d\n", safeDiv(10, 2));
    safeDiv(1, 0);
  } catch (const std::exception &e) {
    printf("caught %s\n", e.what());
  }

  auto counter = [] {
    static int calls = 0;
    return ++calls;
  };
  counter();
  counter();
  printf("static calls %d\n", counter());

  auto outer = [](int base) {
    auto inner = [base](int x) { return base + x; };
    return inner(1) + inner(2);
  };
  auto withDefault = [](int a, int b = 3) noexcept { return a * b; };
  // CHECK: auto withDefault = [](::boost::node_proxy const & __y, int a, int b = 3) noexcept
  printf("nested %d default %d %d\n", outer(10), withDefault(2), withDefault(2, 5));

  const char *msg = "hello";
  auto firstChar = [msg]() { return msg[0]; };
  auto charAt = [&](int i) -> const char * { return msg + i; };
  printf("%c %s\n", firstChar(), charAt(2));
  return 0;
}
