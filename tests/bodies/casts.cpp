// Casts: smart-pointer casts between converted pointers, raw results
// handed to the smart pointer with their cast kept, pointers turned into
// integers through the raw pointer, and class values built through the
// runtime's make.  The output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
// RUN: env VULTIX_DEBUG_CAST=1 %vultix %s -- -std=c++20 2>&1 >/dev/null \
// RUN:   | FileCheck %s --check-prefix=TRACE
// RUN: %vultix -pointer ::my::ptr %s -- -std=c++20 \
// RUN:   | FileCheck %s --check-prefix=USER
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

struct Base { virtual ~Base() {} int b = 0; };
struct Derived : Base { int d = 1; };
struct Meters { Meters(int v) : v(v) {} int v; };

void named(Base *b, Derived *d, const char *s, int *p, int (*arr)[2]) {
  Derived *a1 = static_cast<Derived *>(b);
  Base *a2 = static_cast<Base *>(d);
  Derived *a3 = dynamic_cast<Derived *>(b);
  char *a4 = reinterpret_cast<char *>(p);
  char *a5 = const_cast<char *>(s);
  int *a6 = static_cast<int *>(malloc(sizeof(int)));
  std::uintptr_t a7 = reinterpret_cast<std::uintptr_t>(p);
  std::uintptr_t a8 = reinterpret_cast<std::uintptr_t>(arr);
  double a9 = static_cast<double>(a7);
  free(a6);
}
// CHECK-LABEL: void named({{.*}}
// CHECK: {{.*}} a1 = {{.*}}::boost::static_pointer_cast<::boost::brelm_ptr<Derived>>(b)};
// CHECK: {{.*}} a2 = {{.*}}::boost::static_pointer_cast<::boost::brelm_ptr<Base>>(d)};
// CHECK: {{.*}} a3 = {{.*}}::boost::dynamic_pointer_cast<::boost::brelm_ptr<Derived>>(b)};
// CHECK: {{.*}} a4 = {{.*}}::boost::reinterpret_pointer_cast<::boost::brelm_ptr<char>>(p)};
// CHECK: {{.*}} a5 = {{.*}}::boost::const_pointer_cast<::boost::brelm_ptr<char>>(s)};
// CHECK: {{.*}} a6 = {{.*}}::boost::brelm_ptr<int>{__y(), static_cast<int *>(malloc(::boost::size_of_t<int>::value))}};
// CHECK: {{.*}}uintptr_t a7 = (std::uintptr_t)(int *)(p);
// CHECK: {{.*}}uintptr_t a8 = (std::uintptr_t)(const void *)(arr);
// CHECK: double a9 = static_cast<double>(a7);
// Under a user pointer template the casts produce that template.
// USER-LABEL: void named({{.*}}
// USER: {{.*}} a1 = {{.*}}::boost::static_pointer_cast<::my::ptr<Derived>>(b)};
// USER: {{.*}} a5 = {{.*}}::boost::const_pointer_cast<::my::ptr<char>>(s)};
// USER: {{.*}} a6 = {{.*}}::my::ptr<int>{__y(), static_cast<int *>(malloc({{.*}}))}};

void c_style(Base *b, const int *cp, int *p, long n) {
  Derived *c1 = (Derived *)b;
  const int *c2 = (const int *)p;
  int *c3 = (int *)cp;
  int *c4 = (int *)malloc(n);
  char *c5 = (char *)p;
  long c6 = (long)p;
  int c7 = (int)n;
  free(c4);
}
// The raw cast of a raw value is kept: malloc's void * becomes int * before
// the smart pointer adopts it.
// CHECK-LABEL: void c_style({{.*}}
// CHECK: {{.*}} c1 = {{.*}}::boost::static_pointer_cast<::boost::brelm_ptr<Derived>>(::boost::brelm_ptr<Base>{__y(), b})};
// CHECK: {{.*}} c2 = {{.*}}::boost::brelm_ptr<const int>{__y(), p}};
// CHECK: {{.*}} c3 = {{.*}}::boost::const_pointer_cast<::boost::brelm_ptr<int>>(cp)};
// CHECK: {{.*}} c4 = {{.*}}::boost::brelm_ptr<int>{__y(), (int *)(malloc(n))}};
// CHECK: {{.*}} c5 = {{.*}}::boost::reinterpret_pointer_cast<::boost::brelm_ptr<char>>(::boost::brelm_ptr<int>{__y(), p})};
// CHECK: long c6 = (long)(int *)(p);
// CHECK: int c7 = (int)n;
// USER-LABEL: void c_style({{.*}}
// USER: {{.*}} c3 = {{.*}}::boost::const_pointer_cast<::my::ptr<int>>(cp)};

void functional(int x) {
  Meters m1 = Meters(x);
  Meters m2 = Meters{x};
  std::string s = std::string(3, 'a');
  int i = int(2.5);
}
// CHECK-LABEL: void functional({{.*}}
// CHECK: Meters m1 = ::boost::make<Meters>()(__y(), x);
// CHECK: Meters m2 = Meters{__y(), x};
// CHECK: std::string s = std::basic_string<{{.*}}>((unsigned long)(3), 'a');
// CHECK: int i = ((int)(2.5));

// Casts written inside OBJECT_OFFSETOF keep their raw forms.
#define OBJECT_OFFSETOF(T, f)                                                 \
  (reinterpret_cast<std::size_t>(&(reinterpret_cast<T *>(0x10)->f)) - 0x10)
struct Two { int a; int b; };
std::size_t offset() { return OBJECT_OFFSETOF(Two, b); }
// CHECK-LABEL: std::size_t offset({{.*}}
// CHECK: return (reinterpret_cast<std::size_t>(std::addressof((reinterpret_cast<Two *>(16)->b))) - 16);

// Each named cast to a converted pointer is traced, in the capture pass
// and again in the real one.
// TRACE: [cast] dest=Derived * sub=DeclRefExpr subtype=Base * dep=0 oracle=1
// TRACE: [cast] dest=Base * sub=DeclRefExpr subtype=Derived * dep=0 oracle=1
// TRACE: [cast] dest=Derived * sub=DeclRefExpr subtype=Base * dep=0 oracle=1
