// Treatment annotations: each one of a pair removes its item from the
// comment and decides on its own; the first text of a pair wins wherever the
// two are written; "vultix::raw" removes every item but the pointer one.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s --implicit-check-not=VULTIX_NO_PROXY

#define NO_PROXY [[clang::annotate("vultix::no_proxy")]]
#define PROXY __attribute__((annotate("vultix::proxy")))

// no_proxy: no proxy parameter and no prologue.
NO_PROXY int quiet(int *p) { return *p; }
// CHECK:      /* vultix: VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int quiet(
// CHECK-NEXT: #line [[@LINE-3]] "{{.*}}annotations.cpp"
// CHECK-NEXT: ::boost::brelm_ptr<int> p)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT: #line [[@LINE-8]] "{{.*}}annotations.cpp"
// CHECK-NEXT:         return *p;

// Both texts on one declaration, and spread over a declaration and the
// definition in either order: the proxy wins each time.
NO_PROXY PROXY int both(int x) { return x; }
NO_PROXY int split(int);
PROXY int split(int x) { return x; }
PROXY int split_reversed(int);
NO_PROXY int split_reversed(int x) { return x; }
// CHECK:      /* vultix: VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int both(::boost::node_proxy const & __y,
// CHECK:      /* vultix: VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int split(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int x);
// CHECK:      int split(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int x)
// CHECK-NEXT: {
// CHECK:      int split_reversed(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int x);
// CHECK:      int split_reversed(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int x)
// CHECK-NEXT: {

// "vultix::proxy" lets a constexpr function take the proxy.
PROXY constexpr int eager(int x) { return x; }
// CHECK:      /* vultix: VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      inline const int eager(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int x)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT:         ::boost::node_proxy const & __x = __y();

// The parameter and body pairs remove their own items only.
[[clang::annotate("vultix::raw_params")]] int raw_params(int *p) { return *p; }
[[clang::annotate("vultix::converted_params")]] int converted_params(int *p) { return *p; }
[[clang::annotate("vultix::raw_body")]] int raw_body(int *p) { return *p; }
[[clang::annotate("vultix::converted_body")]] int converted_body(int *p) { return *p; }
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_BODY */
// CHECK:      int raw_params(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: int * p)
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_BODY */
// CHECK:      int converted_params(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: ::boost::brelm_ptr<int> p)
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS */
// CHECK:      int raw_body(::boost::node_proxy const & __y,
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS */
// CHECK:      int converted_body(::boost::node_proxy const & __y,

// Texts that are not exactly an annotation of the system are ignored.
[[clang::annotate("vultix::no_proxy ")]] int near_miss(int x) { return x; }
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int near_miss(::boost::node_proxy const & __y,

// A raw function prints no comment and takes no proxy; so does everything
// in a raw namespace, in every block of it and in namespaces nested in it.
[[clang::annotate("vultix::raw")]] int raw_function(int *p) { return *p; }
namespace [[clang::annotate("vultix::raw")]] kept {
int first(int *p) { return *p; }
}
namespace kept {
namespace inner {
int second(int *p) { return *p; }
}
}
// CHECK-NOT:  /* vultix
// CHECK:      int raw_function(
// CHECK-NEXT: #line
// CHECK-NEXT: int * __raw_p)
// CHECK-NOT:  /* vultix
// CHECK:      int first(
// CHECK-NEXT: #line
// CHECK-NEXT: int * __raw_p)
// CHECK-NOT:  /* vultix
// CHECK:      int second(
// CHECK-NEXT: #line
// CHECK-NEXT: int * __raw_p)

// A pointer annotation on the function itself is no decision of the
// converter: no pointer item.  One on the enclosing namespace or class is.
[[clang::annotate("vultix::pointer=::q::sp")]] int own_pointer(int *p) { return *p; }
namespace [[clang::annotate("vultix::pointer=::q::sp")]] shared {
int in_namespace(int *p) { return *p; }
struct [[clang::annotate("vultix::pointer=::q::member")]] Holder {
  int get(int *p);
};
}
int shared::Holder::get(int *p) { return *p; }
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int own_pointer(::boost::node_proxy const & __y,
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY, VULTIX_POINTER(::q::sp) (enclosing class, namespace or translation unit) */
// CHECK:      int in_namespace(::boost::node_proxy const & __y,
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY, VULTIX_POINTER(::q::member) (enclosing class, namespace or translation unit) */
// CHECK:      int shared::Holder::get(::boost::node_proxy const & __y,

// A raw function can still name its pointer template in the comment; a
// value that would close the comment is printed harmlessly.
namespace [[clang::annotate("vultix::pointer=::odd*/ptr/*x")]] odd {
[[clang::annotate("vultix::raw")]] int raw_in_odd(int *p);
}
// CHECK:      /* vultix: VULTIX_POINTER(::odd* /ptr/ *x) (enclosing class, namespace or translation unit) */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: int raw_in_odd(
// CHECK-NEXT: #line
// CHECK-NEXT: int * __raw_p);
