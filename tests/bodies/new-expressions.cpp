// New-expressions: objects, fixed and run-time arrays (with and without a
// braced initialiser), classes of the converted code, placement, owners of
// the standard library, bodies kept raw and a user pointer template.  The
// output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %vultix -pointer ::my::ptr %s -- -std=c++20 \
// RUN:   | FileCheck %s --check-prefix=USER
#include <memory>
#include <new>

struct S {
  S(int a, int b) : v(a + b) {}
  S() : v(0) {}
  int v;
};

int g(int v) { return v; }
int road() {
  int *p = new int;
  *p = 3;
  delete p;
  return g(*p);
}
// CHECK-LABEL: int road({{.*}}
// CHECK: ::boost::brelm_ptr<int> p = ::boost::brelm_ptr<int>{__y(), ::boost::brelm_ptr<int>{__y(), new (__y()) ::boost::node<int>{}}};
// CHECK: *p = 3;
// CHECK: ; // delete is a no-op for brelm_ptr
// CHECK: return g(__y(), *p);

void objects(int n) {
  int *a = new int;
  int *b = new int(5);
  int *c = new int{7};
  S *d = new S(1, 2);
  S *e = new S;
  (void)a, (void)b, (void)c, (void)d, (void)e;
}
// CHECK-LABEL: void objects({{.*}}
// CHECK: ::boost::brelm_ptr<int> a = ::boost::brelm_ptr<int>{__y(), ::boost::brelm_ptr<int>{__y(), new (__y()) ::boost::node<int>{}}};
// CHECK: ::boost::brelm_ptr<int> b = ::boost::brelm_ptr<int>{__y(), ::boost::brelm_ptr<int>{__y(), new (__y()) ::boost::node<int>{5}}};
// CHECK: ::boost::brelm_ptr<int> c = ::boost::brelm_ptr<int>{__y(), ::boost::brelm_ptr<int>{__y(), new (__y()) ::boost::node<int>{{[{][{]7[}][}][}][}]}};
// CHECK: ::boost::brelm_ptr<S> d = ::boost::brelm_ptr<S>{__y(), ::boost::brelm_ptr<S>{__y(), new (__y()) ::boost::node<S>{__y(), 1, 2}}};
// CHECK: ::boost::brelm_ptr<S> e = ::boost::brelm_ptr<S>{__y(), ::boost::brelm_ptr<S>{__y(), new (__y()) ::boost::node<S>{__y()}}};

void arrays(int n) {
  int *a = new int[3];
  int *b = new int[3]{1, 2, 3};
  int *c = new int[4]{9};
  int *d = new int[100];
  int *e = new int[n];
  int *f = new int[n]{1, 2};
  S *g = new S[2];
  (void)a, (void)b, (void)c, (void)d, (void)e, (void)f, (void)g;
}
// The elements a braced list gives are kept; the others are
// value-initialised.
// CHECK-LABEL: void arrays({{.*}}
// CHECK: {{.*}} a = {{.*}}::boost::brelm_array<int, 3>{__y(), new (__y()) ::boost::node<std::array<int, 3>>{(int){}, (int){}, (int){}}}};
// CHECK: {{.*}} b = {{.*}}::boost::brelm_array<int, 3>{__y(), new (__y()) ::boost::node<std::array<int, 3>>{1, 2, 3}}};
// CHECK: {{.*}} c = {{.*}}::boost::brelm_array<int, 4>{__y(), new (__y()) ::boost::node<std::array<int, 4>>{9, (int){}, (int){}, (int){}}}};
// CHECK: {{.*}} d = {{.*}}::boost::brelm_array<int, 100>{__y(), new (__y()) ::boost::node<std::array<int, 100>>{}}};
// CHECK: {{.*}} e = {{.*}}::boost::brelm_ptr<int>{__y(), new (__y()) ::boost::node<std::vector<int>>(std::vector<int>(n))}};
// CHECK: {{.*}} f = {{.*}}::boost::brelm_ptr<int>{__y(), new (__y()) ::boost::node<std::vector<int>>(::boost::emplace_tag{}, [&]{ std::vector<int> __v{1, 2}; __v.resize(n); return __v; })}};
// CHECK: {{.*}} g = {{.*}}::boost::brelm_array<S, 2>{__y(), new (__y()) ::boost::node<std::array<S, 2>>{S(__y()), S(__y())}}};

void placement_and_owners() {
  alignas(S) unsigned char buffer[sizeof(S)];
  S *p = ::new (buffer) S(1, 2);
  std::unique_ptr<S> owned(new S(3, 4));
  std::shared_ptr<int> shared(new int(2));
  (void)p;
}
// A new-expression handed to a standard owner is allocated without a node:
// the owner deletes it.
// CHECK-LABEL: void placement_and_owners({{.*}}
// CHECK: ::boost::brelm_ptr<S> p = ::boost::brelm_ptr<S>{__y(), ::new (__y(), buffer) S{__y(), 1, 2}};
// CHECK: std::unique_ptr<S, std::default_delete<S>> owned(::boost::new_into_system_owner_use_make_unique<S>(__y(), 3, 4));
// CHECK: std::shared_ptr<int> shared(::boost::new_into_system_owner_use_make_unique<int>(__y(), 2));

[[clang::annotate("vultix::raw_body")]] void raw(int n) {
  S *a = new S(1, 2);
  int *b = new int[n]{1, 2};
  int *c = new int[n]();
  (void)a, (void)b, (void)c;
}
// A raw body keeps plain new-expressions, the proxy first among the
// placement arguments.
// CHECK-LABEL: void raw({{.*}}
// CHECK: S * a = new (__y()) S(__y(), 1, 2);
// CHECK: int * b = new (__y()) int[n]{1, 2};
// CHECK: int * c = new (__y()) int[n];

// Under a user pointer template a fixed-bound array is held by that
// template, not by a runtime array.
// USER-LABEL: void arrays({{.*}}
// USER: ::my::ptr<int> a = ::my::ptr<int>{__y(), ::my::ptr<int>{__y(), new (__y()) ::boost::node<std::array<int, 3>>{(int){}, (int){}, (int){}}}};
// USER: ::my::ptr<int> e = ::my::ptr<int>{__y(), ::my::ptr<int>{__y(), new (__y()) ::boost::node<std::vector<int>>(std::vector<int>(n))}};
