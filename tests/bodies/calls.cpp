// Calls of free functions: the proxy first for converted callees, each
// argument converted for its parameter (null pointers, string literals,
// pointer sources, derived-to-base pointers, values for classes), the C
// library routines replaced by the runtime's, the standard make functions
// and addressof, pseudo-destructors and the variadic part of printf.  The
// output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstddef>
#include <memory>

struct Base { int b = 1; };
struct Derived : Base { int d = 2; };
struct Meters {
  Meters(int v) : v(v) {}
  int v;
};

int none() { return 1; }
int value(int v) { return v; }
void pointer(int *p) { (void)p; }
void constPointer(const int *p) { (void)p; }
void text(const char *s) { (void)s; }
void base(Base *b) { (void)b; }
void meters(Meters m) { (void)m; }
void null(std::nullptr_t) {}
namespace mine { void free(int *p) { (void)p; } }

void arguments(int *p, Derived *d, int x) {
  none();
  value(x);
  pointer(0);
  pointer(nullptr);
  pointer(&x);
  constPointer(&x);
  text("ab");
  base(d);
  meters(5);
  null(nullptr);
}
// CHECK-LABEL: void arguments({{.*}}

// CHECK:         none(__y());
// CHECK:         value(__y(), x);
// CHECK:         pointer(__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr));
// CHECK:         pointer(__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr));
// CHECK:         pointer(__y(), ::boost::brelm_ptr<int>{__y(), &x});
// CHECK:         constPointer(__y(), ::boost::brelm_ptr<const int>{__y(), &x});
// CHECK:         text(__y(), ::boost::brelm_ptr<char const>(__y(), "ab"));
// CHECK:         base(__y(), ::boost::brelm_ptr<Base>(d));
// CHECK:         meters(__y(), Meters{__y(), 5});
// CHECK:         null(__y(), nullptr);

void library(char *s, int *a, int n) {
  char *copy = strdup(s);
  char *part = strndup(s, 2);
  memcpy(a, a + 1, sizeof(int));
  std::memset(a, 0, sizeof(int));
  int local[2];
  memset(local, 0, sizeof local);
  free(copy);
  std::free(part);
  mine::free(a);
  auto u = std::make_unique<Base>();
  auto v = std::make_shared<Derived>();
  auto w = std::make_unique<int[]>(n);
  int *e = std::addressof(a[1]);
  int *f = std::addressof(*a);
  std::printf("%p %s\n", (void *)a, s);
  std::printf("%s %d\n", "lit", n);
  (void)e, (void)f;
}
// CHECK-LABEL: void library({{.*}}
// CHECK:         ::boost::brelm_ptr<char> copy = ::boost::brelm_ptr<char>{__y(), ::vultix::strdup(__y(), s)};
// CHECK:         ::boost::brelm_ptr<char> part = ::boost::brelm_ptr<char>{__y(), ::vultix::strndup(__y(), s, 2)};
// CHECK:         ::vultix::memcpy(__y(), a, a + 1, ::boost::size_of_t<int>::value);
// CHECK:         ::vultix::memset(__y(), a, 0, ::boost::size_of_t<int>::value);
// CHECK:         ::vultix::memset(__y(), local, 0, ::boost::size_of_t<std::remove_reference_t<decltype(local)>>::value);
// CHECK:         ::vultix::free(__y(), copy);
// CHECK:         ::vultix::free(__y(), part);
// CHECK:         mine::free(__y(), a);
// CHECK:         auto u = ::boost::proxy_make_unique<Base>(__y());
// CHECK:         auto v = ::boost::proxy_make_shared<Derived>(__y());
// CHECK:         auto w = std::make_unique<int[]>(n);
// CHECK:         ::boost::brelm_ptr<int> e = ::boost::brelm_ptr<int>{__y(), (a + 1)};
// CHECK:         ::boost::brelm_ptr<int> f = ::boost::brelm_ptr<int>{__y(), a};
// CHECK:         ::printf(::boost::brelm_ptr<char const>(__y(), "%p %s\n"), static_cast<void *>({{.*}}), static_cast<char *>(s));
// A literal in the variadic part meets no parameter.
// CHECK:         ::printf(::boost::brelm_ptr<char const>(__y(), "%s %d\n"), static_cast<const char *>(::boost::brelm_array<char const, 4>({{.*}}{"lit"})), n);

using Int = int;
void destroy(Int *p, int *(*make)(int)) {
  p->~Int();
  int *q = make(3);
  (void)q;
}
// CHECK-LABEL: void destroy({{.*}}
// CHECK:         ::std::destroy_at(::std::addressof(*(p)));
// CHECK:         ::boost::brelm_ptr<int> q = ::boost::brelm_ptr<int>{__y(), make(__y(), 3)};
