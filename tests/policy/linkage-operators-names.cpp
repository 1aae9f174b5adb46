// Functions that keep a fixed signature: C linkage, extern declarations,
// linkage blocks, overloaded operators, names the language calls, special
// member functions and literal operators.  Each gets the first reason of
// the list that applies to it.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <cstddef>

extern "C" int c_function(int *p) { return *p; }
extern int declared_extern(int);
extern "C++" {
int in_cxx_block(int x) { return x; }
}
// CHECK:      /* vultix: VULTIX_NO_PROXY (C linkage), VULTIX_RAW_PARAMS (C linkage), VULTIX_CONVERTED_BODY */
// CHECK:      int c_function(
// CHECK-NEXT: #line
// CHECK-NEXT: int * p)
// CHECK:      /* vultix: VULTIX_NO_PROXY (C linkage), VULTIX_RAW_PARAMS (C linkage) */
// CHECK:      extern int declared_extern(
// CHECK-NEXT: #line
// CHECK-NEXT: int);
// CHECK:      /* vultix: VULTIX_NO_PROXY (fixed signature), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int in_cxx_block(
// CHECK-NEXT: #line
// CHECK-NEXT: int x)

struct V { int v; };

// Operators take the proxy only when annotated, and only those with a
// wrapper, under whose name they are then declared: unary * never does,
// though the annotation still opens its body's proxy.
V operator+(V a, V b) { return V{a.v + b.v}; }
[[clang::annotate("vultix::proxy")]] V operator-(V a, V b) { return V{a.v - b.v}; }
[[clang::annotate("vultix::proxy")]] int operator*(V a) { return a.v; }
[[clang::annotate("vultix::proxy")]] V operator++(V &a, int) { return a; }
[[clang::annotate("vultix::proxy")]] V operator~(V a) { return a; }
struct M { [[clang::annotate("vultix::proxy")]] M operator-() const; };
M M::operator-() const { return *this; }
// CHECK:      /* vultix: VULTIX_NO_PROXY (unary/binary operator), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      V operator+(
// CHECK-NEXT: #line
// CHECK-NEXT: V a,
// CHECK-NEXT: #line
// CHECK-NEXT: V b)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT: #line
// CHECK-NEXT:         return
// CHECK:      /* vultix: VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      V __operator_minus(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: V a,
// CHECK-NEXT: #line
// CHECK-NEXT: V b)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT:         ::boost::node_proxy const & __x = __y();
// CHECK:      /* vultix: VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int operator*(
// CHECK-NEXT: #line
// CHECK-NEXT: V a)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT:         ::boost::node_proxy const & __x = __y();
// CHECK:      V __operator_post_increment(::boost::node_proxy const & __y,
// CHECK:      V __operator_bitnot(::boost::node_proxy const & __y,
// CHECK:      M M::__operator_unary_minus(::boost::node_proxy const & __y) const{{$}}

// begin, end, data and size lose the proxy with the parameter counts the
// language calls them with; with other counts the name does not matter.
struct R {
  int size() const;
  int size(int) const;
  static int data(R *);
};
int size(R *r) { return 0; }
int size(R *r, int) { return 0; }
int R::size() const { return 0; }
int R::size(int) const { return 1; }
int R::data(R *) { return 2; }
// CHECK:      /* vultix: VULTIX_NO_PROXY (called by the language), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int size(
// CHECK-NEXT: #line
// CHECK-NEXT: ::boost::brelm_ptr<R> r)
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int size(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: ::boost::brelm_ptr<R> r,
// CHECK:      /* vultix: VULTIX_NO_PROXY (called by the language), VULTIX_CONVERTED_BODY */
// CHECK:      int R::size() const{{$}}
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int R::size(::boost::node_proxy const & __y, int) const{{$}}
// CHECK:      /* vultix: VULTIX_NO_PROXY (called by the language), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int R::data(::boost::brelm_ptr<R>){{$}}

// Destructors and conversion operators never take the proxy; constructors
// and ordinary methods do.
struct S {
  S(int *p);
  ~S();
  operator int() const;
  int get(int *p);
};
S::S(int *p) {}
S::~S() {}
S::operator int() const { return 0; }
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      S::S(::boost::node_proxy const & __y, ::boost::brelm_ptr<int> p){{$}}
// CHECK:      /* vultix: VULTIX_NO_PROXY (destructor), VULTIX_CONVERTED_BODY */
// CHECK:      S::~S() noexcept(false){{$}}
// CHECK-NEXT: {
// CHECK-NEXT:     {
// CHECK-NEXT:         ::boost::node_proxy const & __x = __y();
// CHECK:      /* vultix: VULTIX_NO_PROXY (conversion operator), VULTIX_CONVERTED_BODY */
// CHECK:      S::operator int() const{{$}}

// Literal operators keep their signature, also when annotated.
int operator""_n(unsigned long long v) { return int(v); }
[[clang::annotate("vultix::proxy")]] int operator""_m(const char *s, std::size_t n) { return int(n); }
// CHECK:      /* vultix: VULTIX_NO_PROXY (literal operator), VULTIX_RAW_PARAMS (literal operator), VULTIX_CONVERTED_BODY */
// CHECK:      int operator""_n(
// CHECK-NEXT: #line
// CHECK-NEXT: unsigned long long v)
// CHECK:      /* vultix: VULTIX_RAW_PARAMS (literal operator), VULTIX_CONVERTED_BODY */
// CHECK:      int operator""_m(
// CHECK-NEXT: #line
// CHECK-NEXT: const char * __raw_s,
// CHECK-NEXT: #line
// CHECK-NEXT: std::size_t n)

// consteval functions never take the proxy, annotated or not; their
// parameters count as used in constant expressions.
consteval int forced(int x) { return x; }
[[clang::annotate("vultix::proxy")]] consteval int forced_annotated(int x) { return x; }
// CHECK:      /* vultix: VULTIX_NO_PROXY (constexpr), VULTIX_RAW_PARAMS (constexpr used in a constant expression), VULTIX_CONVERTED_BODY */
// CHECK:      inline consteval int forced(
// CHECK-NEXT: #line
// CHECK-NEXT: int x)
// CHECK-NEXT: {
// CHECK-NEXT:     #line {{[0-9]+}} "{{.*}}"
// CHECK-NEXT:     return x;
// CHECK:      /* vultix: VULTIX_RAW_PARAMS (constexpr used in a constant expression), VULTIX_CONVERTED_BODY */
// CHECK:      inline consteval int forced_annotated(
