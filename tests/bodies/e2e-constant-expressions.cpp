// Literals in constant expressions stay constant: a constexpr pointer to a
// string literal (local, namespace-scope and a static member) keeps a raw
// pointer and still reaches converted functions, an enumerator computed
// from a string literal stays a compile-time value, and a std::nullptr_t
// parameter defaulted to nullptr receives the literal, not a smart pointer.
// RUN: %vultix %s -- -std=c++20 -w | FileCheck %s
// RUN: %e2e %s
// CHECK: constexpr const char * digits = "0123456789ABCDEF";
// CHECK: std::nullptr_t = nullptr
// CHECK: length(__y(), ::boost::brelm_ptr<const char>{__y(), greeting})

#include <cstddef>
#include <cstdio>

constexpr const char *greeting = "hello";

struct Names {
  static constexpr const char *first = "ada";
};

enum { utf8_source = "\u00A7"[1] == '\xA7', word_size = sizeof("four") };

int length(const char *s) {
  int n = 0;
  while (s[n])
    ++n;
  return n;
}

char hexDigit(unsigned b) {
  constexpr const char *digits = "0123456789ABCDEF";
  return digits[b & 15];
}

struct Value {
  int kind;
  Value(std::nullptr_t = nullptr) : kind(0) {}
  Value(int) : kind(1) {}
};

int kindOf(Value v = nullptr) { return v.kind; }

int main() {
  std::printf("%c%c %d %d\n", hexDigit(11), hexDigit(0x2f), length(greeting),
              length(Names::first));
  std::printf("%d %d\n", (int)utf8_source, (int)word_size);
  Value a, b(5), c(nullptr);
  std::printf("%d %d %d %d\n", a.kind, b.kind, c.kind, kindOf());
  return 0;
}
