// Functions a constant expression calls stay constexpr, with everything
// they call: constexpr variables and enumerators, static_assert conditions,
// case labels and template arguments seed the set.  A constexpr function
// only called at run time loses its constexpr (it takes converted values).
// RUN: env VULTIX_DEBUG_SEED=1 %vultix %s -- -std=c++20 2> %t.seeds > %t.cpp
// RUN: grep -v '^\[seed\] std::' %t.seeds | FileCheck %s --check-prefix=SEEDS
// RUN: FileCheck %s --input-file=%t.cpp
// RUN: %e2e %s

// SEEDS:      [seed] deref
// SEEDS-NEXT: [seed] local
// SEEDS-NEXT: [seed] sq
// SEEDS-NEXT: [seed] cube
// SEEDS-NEXT: [seed] cube
// SEEDS-NEXT: [seed] lenOf
// SEEDS-NEXT: [seed] label
// SEEDS-NEXT: [seed] count
// SEEDS-NOT:  [seed]

// CHECK: inline constexpr int base(
// CHECK: inline constexpr int sq(
// CHECK: inline constexpr int cube(
// CHECK: inline constexpr int lenOf(
// CHECK: inline const int runtimeOnly(
// CHECK: inline constexpr int deref(
// CHECK: return p == nullptr ? 0 : *p;
// CHECK: int * q = nullptr;

#include <cstdio>
#include <array>
constexpr int base(int x) { return x + 1; }
constexpr int sq(int x) { return base(x) * base(x); }
constexpr int cube(int x) { return x * x * x; }
constexpr int lenOf(const char *s) { int n = 0; while (s[n]) ++n; return n; }
constexpr int twice(int x) { return 2 * x; }
constexpr int label() { return 3; }
constexpr int count() { return 2; }
constexpr int runtimeOnly(int x) { return x - 1; }
// Pointers and nullptr inside a function the compiler evaluates stay raw.
constexpr int deref(const int *p) { return p == nullptr ? 0 : *p; }
constexpr int local(int v) { int *q = nullptr; return q ? *q : v; }
static_assert(deref(nullptr) == 0);
constexpr int L = local(4);
constexpr int K = sq(2);
enum Colour { Red = cube(2), Green };
static_assert(lenOf("abc") == 3);
int table[twice(2)];
int classify(int v) {
  switch (v) { case label(): return 1; default: return 0; }
}
int main() {
  std::array<int, count()> a{};
  const char *word = "hello";
  int n = runtimeOnly(5) + lenOf(word);
  printf("%d %d %zu %d %zu %d\n", K, Green, sizeof table / sizeof table[0], classify(3), a.size(), n);
  int x = 3;
  printf("%d %d %d\n", deref(&x), deref(nullptr), L);
}
