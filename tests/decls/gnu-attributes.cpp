// GNU attributes are written again where the source wrote them, in the
// source's own form (`__attribute__((...))` after any standard attributes
// and alignas, `[[gnu::...]]` with the standard ones).  Those that speak of
// pointer parameters and results, of parameter positions or of symbol
// names are left out: the conversion changes what they refer to.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %rt-cxx -fsyntax-only %t.cpp
// RUN: %rt-gxx -fsyntax-only %t.cpp
#include <cstdio>

// Classes and members.
struct __attribute__((packed, visibility("default"))) Wire { char c; int n; };
// CHECK: struct __attribute__((packed)) __attribute__((visibility("default"))) Wire
// g++ takes GNU attributes after a bracketed one or alignas only behind the
// closing brace.
struct [[nodiscard]] alignas(8) Mixed { char c; int n; } __attribute__((packed));
// CHECK: struct {{\[\[}}nodiscard{{\]\]}} alignas(8) Mixed
// CHECK: } __attribute__((packed));
struct [[deprecated]] Old { char c; } __attribute__((aligned(4)));
// CHECK: struct {{\[\[}}deprecated{{\]\]}} Old
// CHECK: } __attribute__((aligned(4)));
struct Fields {
  static int count __attribute__((unused));
  // CHECK: {{^ *}}__attribute__((unused)) static int count;
  char c;
  int low __attribute__((aligned(2)));
  // CHECK: {{^ *}}__attribute__((aligned(2))) int low;
  [[gnu::aligned(8)]] int high;
  // CHECK: {{^ *}}__attribute__((aligned(8))) int high;
  int *spare __attribute__((unused));
  // CHECK: {{^ *}}__attribute__((unused)) ::boost::brelm_ptr<int> spare;
  [[gnu::deprecated]] int old;
  // CHECK: {{^ *}}int old;
};
int Fields::count = 0;

// Functions: the written attributes go before the specifiers, also on a
// member defined outside its class.
static int helper(int a) __attribute__((noinline));
// CHECK: __attribute__((noinline)) static int helper(::boost::node_proxy const & __y,
static int helper(int a) { return a; }
[[gnu::always_inline]] inline int quick(int v) { return v; }
// CHECK: {{\[\[}}gnu::always_inline{{\]\]}} inline int quick(
__attribute__((cold, section(".text.slow"), visibility("hidden"))) void slow() {}
// CHECK: __attribute__((cold)) __attribute__((section(".text.slow"))) __attribute__((visibility("hidden"))) void slow(
__attribute__((warn_unused_result)) int result() { return 1; }
// CHECK: __attribute__((warn_unused_result)) int result(
__attribute__((weak)) int optional() { return 0; }
// CHECK: __attribute__((weak)) int optional(
struct Counter {
  int bump(int *by);
};
__attribute__((hot)) int Counter::bump(int *by) { return *by; }
// CHECK: __attribute__((hot)) int Counter::bump(

// Variables.
static int table[4] __attribute__((aligned(32), used));
// CHECK: __attribute__((aligned(32))) __attribute__((used)) static ::boost::brelm_array<int , 4> table
extern int maybe __attribute__((weak));
// CHECK: __attribute__((weak)) extern int maybe;

// Start-up and exit functions are called without arguments: they take no
// proxy, like main.
__attribute__((constructor(200))) static void start() {}
// CHECK: /* vultix: VULTIX_NO_PROXY (called by the language), VULTIX_CONVERTED_BODY */
// CHECK-NEXT: __attribute__((constructor(200))) static void start()
__attribute__((destructor)) static void stop() {}
// CHECK: __attribute__((destructor)) static void stop()

// Left out: pointer meanings and parameter positions (the proxy comes
// first, pointers become the runtime's classes), symbol names, annotations.
int say(const char *format, ...) __attribute__((format(printf, 1, 2), nonnull(1), noinline));
// CHECK: __attribute__((noinline)) int say(::boost::node_proxy const & __y,
void *grab(unsigned n) __attribute__((malloc, alloc_size(1), returns_nonnull, cold));
// CHECK: __attribute__((cold)) ::boost::brelm_ptr<void> grab(
int plain(int v) __attribute__((annotate("vultix::no_proxy")));
// CHECK:      {{^}}int plain(
// CHECK-NEXT: {{^}}int v);
void release(int **p);
void scoped() {
  int *cell __attribute__((cleanup(release))) = nullptr;
  // CHECK: {{^ *}}::boost::brelm_ptr<int> cell = 
  (void)cell;
  (void)helper(1);
}
// CHECK-NOT: format(
// CHECK-NOT: nonnull
// CHECK-NOT: alloc_size
// CHECK-NOT: annotate
