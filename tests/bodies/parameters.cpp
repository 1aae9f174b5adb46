// Parameter lists: default arguments printed once and spelled out in calls,
// names taken from the definition, the variadic ellipsis, raw callbacks
// that rebuild their converted pointers, and the proxy placed second for
// class allocation functions, each operator new followed by the overload
// that code outside the conversion calls.  The output compiles with the
// test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
#include <cstddef>
#include <new>

// Defaults go with the first declaration only; one that names the proxy
// uses the global accessor there.  A call spells every default out.
int dflt(int a = 1, int *p = nullptr);
int dflt(int a, int *p) { return a + (p ? *p : 0); }
int named(int);
int named(int v) { return v; }
int call() { return dflt() + named(2); }
// CHECK:      int dflt(::boost::node_proxy const & __y,
// CHECK-NEXT: #line [[@LINE-6]] "{{.*}}parameters.cpp"
// CHECK-NEXT: int a = 1,
// CHECK-NEXT: #line [[@LINE-8]] "{{.*}}parameters.cpp"
// CHECK-NEXT: ::boost::brelm_ptr<int> p = ::boost::brelm_ptr<::std::nullptr_t>(::__y(), nullptr));
// CHECK:      int dflt(::boost::node_proxy const & __y,
// CHECK-NEXT: #line [[@LINE-10]] "{{.*}}parameters.cpp"
// CHECK-NEXT: int a,
// CHECK-NEXT: #line [[@LINE-12]] "{{.*}}parameters.cpp"
// CHECK-NEXT: ::boost::brelm_ptr<int> p)
// CHECK:      int named(::boost::node_proxy const & __y,
// CHECK-NEXT: #line [[@LINE-14]] "{{.*}}parameters.cpp"
// CHECK-NEXT: int v);
// CHECK:      return dflt(__y(), (int)(1), ::boost::brelm_ptr<int>(__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr))) + named(__y(), 2);

// Variadic lists: with the proxy, and with nothing else to write.
int sum(int n, ...);
extern "C" int cvar(...);
// CHECK:      int sum(::boost::node_proxy const & __y,
// CHECK-NEXT: #line {{.*}}
// CHECK-NEXT: int n, ...);
// CHECK:      int cvar(...);

// A function kept raw takes its pointer parameters as written, under
// "__raw_" names, and rebuilds the converted pointers first thing.
[[clang::annotate("vultix::raw")]] int callback(int *p, int n) { return *p + n; }
// CHECK:      int callback(
// CHECK-NEXT: #line {{.*}}
// CHECK-NEXT: int * __raw_p,
// CHECK-NEXT: #line {{.*}}
// CHECK-NEXT: int n)
// CHECK:              ::boost::brelm_ptr<int> p{__y(), __raw_p};
// CHECK-NEXT: #line [[@LINE-7]] {{.*}}
// CHECK-NEXT:         return *p + n;

// Class allocation functions take the proxy second.  After each operator
// new comes the usual form for system code: none when a further parameter
// is of another type, a deleted one for a deleted operator, " noexcept"
// for the nothrow form.
struct Arena { char bytes[64]; };
struct Pool {
  static void *operator new(std::size_t n);
  static void *operator new[](std::size_t n, const std::nothrow_t &) noexcept;
  static void *operator new(std::size_t n, std::align_val_t a) = delete;
  static void *operator new(std::size_t n, Arena &arena);
  static void operator delete(void *p);
};
// CHECK:          static void * operator new(
// CHECK-NEXT: #line {{.*}}
// CHECK-NEXT: std::size_t n, ::boost::node_proxy const & __y);
// CHECK-NEXT:     // for system code, which passes no proxy (operator new takes it second)
// CHECK-NEXT:     static void * operator new(size_t __s) { return operator new(__s, ::__y()); }
// CHECK:          static void * operator new[](
// CHECK-NEXT: #line {{.*}}
// CHECK-NEXT: std::size_t n, ::boost::node_proxy const & __y,
// CHECK-NEXT: #line {{.*}}
// CHECK-NEXT: const std::nothrow_t &) noexcept;
// CHECK-NEXT:     // for system code, which passes no proxy (operator new[] takes it second)
// CHECK-NEXT:     static void * operator new[](size_t __s, const std::nothrow_t & __a1) noexcept { return operator new[](__s, ::__y(), __a1); }
// CHECK:      std::align_val_t a) = delete;
// CHECK-NEXT:     static void * operator new(size_t __s, std::align_val_t __a1) = delete;
// CHECK:      Arena & arena);
// CHECK-NOT:  // for system code
// CHECK:          static void operator delete(
// CHECK-NEXT: #line {{.*}}
// CHECK-NEXT: void * p);
