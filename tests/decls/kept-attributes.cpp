// Standard attributes and alignas stay where the source wrote them, on
// functions, variables, classes and members: the converted program keeps
// its diagnostics (a discarded [[nodiscard]] result), what the compiler may
// assume ([[noreturn]]: no warning for the missing return) and its layout.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v '^#line' %t.cpp | FileCheck %s
// RUN: %rt-cxx -fsyntax-only %t.cpp
// RUN: %rt-gxx -fsyntax-only %t.cpp
// RUN: %vultix %s -- -std=c++20 -DDISCARD > %t.discard.cpp
// RUN: not %rt-cxx -fsyntax-only %t.discard.cpp 2>&1 | FileCheck --check-prefix=DISCARD %s
#include <cstdlib>

[[noreturn]] void fail(const char *why);
// CHECK: {{\[\[}}noreturn{{\]\]}} void fail(::boost::node_proxy const & __y,
[[nodiscard]] int get(int *p) { return *p; }
// CHECK: {{\[\[}}nodiscard{{\]\]}} int get(::boost::node_proxy const & __y,
[[deprecated("use get")]] int fetch(int *p) { return *p; }
// CHECK: {{\[\[}}deprecated("use get"){{\]\]}} int fetch(::boost::node_proxy const & __y,

struct Empty {};
struct [[nodiscard]] Result { int *where; int code; };
// CHECK: struct {{\[\[}}nodiscard{{\]\]}} Result
struct alignas(32) Line { char bytes[4]; };
// CHECK: struct alignas(32) Line
static_assert(alignof(Line) == 32);
struct Packed {
  [[no_unique_address]] Empty tag;
  // CHECK: {{\[\[}}no_unique_address{{\]\]}} Empty tag;
  int value;
  [[maybe_unused]] int *spare;
  // CHECK: {{\[\[}}maybe_unused{{\]\]}} ::boost::brelm_ptr<int> spare;
  [[nodiscard]] int twice() const { return 2 * value; }
  // CHECK: {{\[\[}}nodiscard{{\]\]}} int twice(::boost::node_proxy const & __y) const
};
static_assert(sizeof(Empty) == 1);
struct Counted {
  [[no_unique_address]] Empty tag;
  int n;
};
static_assert(sizeof(Counted) == sizeof(int));

template <typename T> struct [[nodiscard]] Box {
  // CHECK: struct {{\[\[}}nodiscard{{\]\]}} Box
  // A deprecated member: the copy and move written for Box name it.
  [[deprecated]] T *old;
  // CHECK: {{^ *}}::boost::brelm_ptr<__TTP_0_0> old;
};
struct [[deprecated]] Legacy {
  // CHECK: struct {{\[\[}}deprecated{{\]\]}} Legacy
  int *where;
};

// Without [[noreturn]] on fail, -Wreturn-type rejects these.
struct Checker {
  int pick(int v) {
    if (v)
      return v;
    fail("zero");
  }
};
int pick(int v) {
  if (v)
    return v;
  fail("zero");
}
void fail(const char *why) {
  (void)why;
  abort();
}

[[maybe_unused]] static int unused_counter = 0;
// CHECK: {{\[\[}}maybe_unused{{\]\]}} static int unused_counter = 0;

int main() {
  int x = 3;
  [[maybe_unused]] int *alias = &x;
  // CHECK: {{\[\[}}maybe_unused{{\]\]}} ::boost::brelm_ptr<int> alias
  Result r{&x, get(&x)};
  Checker c;
#ifdef DISCARD
  get(&x);
  // DISCARD: error: ignoring return value of function declared with 'nodiscard' attribute
#endif
  return c.pick(r.code) + pick(1) - 4;
}
