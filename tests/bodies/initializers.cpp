// Variable initialisers: converted pointers from raw and converted values
// and from deduced types, arrays as runtime nodes (braced lists, missing
// elements, nested arrays, string literals),
// classes of the converted code with the proxy first, classes outside it
// with their written arguments, and arrays kept as written in a raw body.
// The output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
#include <string>

struct S {
  S() : v(0) {}
  S(int a, int b) : v(a + b) {}
  int v;
};
struct Pair { int a; int b; };
int *source(int *p) { return p; }

void pointers(int *p, int x) {
  int *a = p;
  int *b{p};
  int *c = &x;
  auto d = source(p);
  auto *e = source(p);
  const int *f = nullptr;
}
// CHECK-LABEL: void pointers({{.*}}
// CHECK: ::boost::brelm_ptr<int> a = ::boost::brelm_ptr<int>{__y(), p};
// CHECK: ::boost::brelm_ptr<int> b = ::boost::brelm_ptr<int>{__y(), p};
// CHECK: ::boost::brelm_ptr<int> c = ::boost::brelm_ptr<int>{__y(), &x};
// CHECK: {{.*}} d = ::boost::brelm_ptr<int>{__y(), source(__y(), p)};
// CHECK: {{.*}} e = ::boost::brelm_ptr<int>{__y(), source(__y(), p)};
// CHECK: ::boost::brelm_ptr<const int> f = ::boost::brelm_ptr<const int>{__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)};

void arrays(int *p) {
  int a[2] = {1, 2};
  int b[3] = {7};
  int *c[2] = {p};
  int d[2][2] = {{1, 2}, {3}};
  char e[4] = "ab";
  char f[2][3] = {"ab", "c"};
  S h[2];
  Pair k[1] = {{1, 2}};
  double m[2] = {1, 2.5f};
}
// CHECK-LABEL: void arrays({{.*}}
// CHECK: {{.*}} a = ::boost::brelm_array<int , 2> (__y(), new ::boost::node<std::array<int, 2>>(::boost::emplace_tag{}, [&]{ return std::array<int, 2>{{[{][{]}}1, 2{{[}][}]}}; }));
// CHECK: {{.*}} b = {{.*}}{ return std::array<int, 3>{{[{][{]}}7, (int)(0), (int)(0){{[}][}]}}; }));
// CHECK: {{.*}} c = {{.*}}{ return std::array<::boost::brelm_ptr<int>, 2>{{[{][{]}}p, ::boost::brelm_ptr<int>{__y()}{{[}][}]}}; }));
// CHECK: {{.*}} d = {{.*}}{ return std::array<::boost::brelm_array<int , 2>, 2>{{[{][{]}}::boost::brelm_array<int , 2>{__y(), new {{.*}}{{[{][{]}}1, 2{{[}][}]}}; })}, ::boost::brelm_array<int , 2>{__y(), new {{.*}}{{[{][{]}}3, (int)(0){{[}][}]}}; })}{{[}][}]}}; }));
// CHECK: {{.*}} e = ::boost::brelm_array<char, 4>(__y(), new (__y()) ::boost::node<std::array<char, 4>>{'a', 'b', 0});
// CHECK: {{.*}} f = {{.*}}{ return std::array<::boost::brelm_array<char , 3>, 2>{{[{][{]}}::boost::brelm_array<char , 3>{__y(), new {{.*}}{{[{][{]}}(char)(97), (char)(98), (char)(0){{[}][}]}}; })}, {{.*}}{{[{][{]}}(char)(99), (char)(0), (char)(0){{[}][}]}}; })}{{[}][}]}}; }));
// CHECK: {{.*}} h({{.*}}{ return std::array<S, 2>{{[{][{]}}S{__y(), }, S{__y(), }{{[}][}]}}; })));
// CHECK: {{.*}} m = {{.*}}{ return std::array<double, 2>{{[{][{]}}(double)(1), (double)(2.5f){{[}][}]}}; }));

void classes(S &other, long n) {
  S a;
  S b(1, 2);
  S c = other;
  S d{};
  std::string e;
  std::string f(3, 'x');
  std::string g("lit");
}
// CHECK-LABEL: void classes({{.*}}
// CHECK: S a = S{__y(), };
// CHECK: S b = S{__y(), 1, 2};
// CHECK: S c = S{__y(), other};
// CHECK: S d = S{__y(), };
// CHECK: std::string e;
// CHECK: std::string f(3, 'x');
// CHECK: std::string g({{.*}}"lit"{{.*}});

[[clang::annotate("vultix::raw_body")]] void raw() {
  int a[2] = {1, 2};
  (void)a;
}
// CHECK-LABEL: void raw({{.*}}
// CHECK: int a[2] = {1, 2};
