// Declarations with nothing to convert are kept, not dropped: a concept
// (the templates it constrains need it), `using enum`, and a file-scope
// asm block.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
#include <concepts>
#include <cstdio>

template <class T> concept Number = std::integral<T> || std::floating_point<T>;
// CHECK: template <class T> concept Number = std::integral<T> || std::floating_point<T>;
template <Number T> T twice(T v) { return v * 2; }

enum class Fruit { Apple, Pear };
namespace basket {
using enum Fruit;
// CHECK: using enum Fruit;
int pear() { return (int)Pear; }
} // namespace basket

asm(".text");
// CHECK: __asm (".text");

int main() {
  printf("%d %g %d\n", twice(3), twice(1.5), basket::pear());
  return 0;
}
