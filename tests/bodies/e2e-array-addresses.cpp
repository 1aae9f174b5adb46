// An array cast to an integer goes through the pointer it decays to (the
// runtime's array is a class); a std::string compared with a converted
// C string through operator<=> gets the raw pointer its template deduces
// from, on either side.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
#include <cstdint>
#include <cstdio>
#include <string>

char buffer[32];

int main() {
  int values[4] = {1, 2, 3, 4};
  uintptr_t base = (uintptr_t)values;
  // CHECK: uintptr_t base = (uintptr_t)(int *)(values);
  uintptr_t step = reinterpret_cast<uintptr_t>(&values[1]) - reinterpret_cast<uintptr_t>(values);
  unsigned long raw = (unsigned long)buffer;
  const char *word = "abc";
  std::string text = "abd";
  bool less = text < word, greater = word < text, same = text <= word;
  // CHECK: bool less = text < static_cast<const char *>(word), greater = static_cast<const char *>(word) < text
  printf("%d %d %d %d %d %d\n", base != 0, (int)step, raw != 0, less, greater, same);
  return 0;
}
