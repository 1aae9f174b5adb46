// Operators: an overloaded operator that takes the proxy is declared and
// called under its "__operator_<word>" wrapper with "__y()" first; one that
// does not keeps its spelling.  Assignments hand raw pointers to the smart
// pointer.  The output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s --match-full-lines
// RUN: %rt-cxx -Wno-unused -Wno-pessimizing-move -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -Wno-pessimizing-move -fsyntax-only %t.cpp
#define PROXY [[clang::annotate("vultix::proxy")]]
int *raw_ptr __attribute__((annotate("vultix::raw")));

struct V {
  int v;
  PROXY V operator+(const V &o) const { return V{v + o.v}; }
  PROXY V operator++(int) { V old = *this; ++v; return old; }
  PROXY int operator[](int i) const { return v + i; }
  bool operator==(const V &o) const { return v == o.v; }
};
PROXY V operator-(V a, V b) { return V{a.v - b.v}; }
// CHECK:          V __operator_plus(::boost::node_proxy const & __y,
// CHECK:          V __operator_post_increment(::boost::node_proxy const & __y,
// CHECK:          int __operator_subscript(::boost::node_proxy const & __y,
// CHECK:          bool operator==(
// CHECK:      V __operator_minus(::boost::node_proxy const & __y,

int use(V a, V b, int *p, int x) {
  V c = a + b;
  V d = a - b;
  c++;
  int e = c[2];
  p = nullptr;
  p = &x;
  p = raw_ptr;
  p += 1;
  x <<= 2;
  return (c == d) + e;
}
// CHECK:          V c = (a).__operator_plus(__y(), b);
// CHECK-NEXT:     V d = __operator_minus(__y(), a, b);
// CHECK-NEXT:     (c).__operator_post_increment(__y(), 0);
// CHECK-NEXT:     int e = (c).__operator_subscript(__y(), 2);
// CHECK-NEXT:     p = nullptr;
// CHECK-NEXT:     p = ::boost::brelm_ptr<int>{__y(), &x};
// CHECK-NEXT:     p = ::boost::brelm_ptr<int>{__y(), raw_ptr};
// CHECK-NEXT:     p += 1;
// CHECK-NEXT:     x <<= 2;
// CHECK-NEXT:     return ((c == d)) + e;
