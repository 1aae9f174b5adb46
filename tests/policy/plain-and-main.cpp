// The decision comment and the injected proxy of ordinary functions and of
// main: which items appear, in which order, and what the head and the body
// get.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s

// A converted function with parameters and a body: the proxy comes first
// in the head and the body opens its own proxy.
int deref(int *p) { return *p; }
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int deref(::boost::node_proxy const & __y,
// CHECK-NEXT: #line 8 "{{.*}}plain-and-main.cpp"
// CHECK-NEXT: ::boost::brelm_ptr<int> p)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT:         ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:         ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT: #line 8 "{{.*}}plain-and-main.cpp"
// CHECK-NEXT:         return *p;

// No parameters: no parameters item, and no comma after the proxy.
void nothing() {}
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_BODY */
// CHECK:      void nothing(::boost::node_proxy const & __y){{$}}

// A declaration whose definition follows has the body item already; one
// without a definition anywhere has none.
int later(int);
int later(int x) { return x; }
int nowhere(int);
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int later(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int x);
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int later(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int x)
// CHECK-NEXT: {
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS */
// CHECK:      int nowhere(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int);

// A constexpr function not used in a constant expression takes no proxy and
// opens no proxy of its own; one used in a constant expression is the seed
// pre-pass's business and is left out here.  It loses constexpr, and its
// scalar result keeps a const.
constexpr int twice(int x) { return 2 * x; }
// CHECK:      /* vultix: VULTIX_NO_PROXY (constexpr), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      inline const int twice(
// CHECK-NEXT: #line
// CHECK-NEXT: int x)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT:         #line {{[0-9]+}} "{{.*}}"
// CHECK-NEXT:         return 2 * x;

// A variadic C-style parameter list keeps its ellipsis after the proxy.
int variadic(...) { return 0; }
// CHECK:      int variadic(::boost::node_proxy const & __y, ...){{$}}

// main takes no proxy and keeps its parameters, but its body still opens a
// proxy.
int main(int argc, char **argv) { return deref(&argc); }
// CHECK:      /* vultix: VULTIX_NO_PROXY (main), VULTIX_RAW_PARAMS (C linkage), VULTIX_CONVERTED_BODY */
// CHECK:      int main(
// CHECK-NEXT: #line
// CHECK-NEXT: int argc,
// CHECK-NEXT: #line
// CHECK-NEXT: char * * argv)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT:         ::boost::node_proxy const & __x = __y();
