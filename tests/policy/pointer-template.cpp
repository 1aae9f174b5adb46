// The -pointer option names the smart-pointer template of declarations
// outside classes; the comment of every such function records it, unless a
// pointer annotation around it decides.  Class members keep the built-in
// template.  A value that is not a qualified template name is refused.
// RUN: %vultix -pointer ::my::ptr %s -- -std=c++20 | FileCheck %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=DEFAULT
// RUN: %vultix -pointer=::boost::brelm_ptr %s -- -std=c++20 | FileCheck %s --check-prefix=DEFAULT
// RUN: %vultix -pointer= %s -- -std=c++20 | FileCheck %s --check-prefix=DEFAULT

int free_function(int *p) { return *p; }
namespace n {
int in_namespace() { return 0; }
}
struct C {
  int method(int *p);
};
int C::method(int *p) { return *p; }
namespace [[clang::annotate("vultix::pointer=::q::sp")]] annotated {
int inside(int *p) { return *p; }
}
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY, VULTIX_POINTER(::my::ptr) (enclosing class, namespace or translation unit) */
// CHECK:      int free_function(
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_BODY, VULTIX_POINTER(::my::ptr) (enclosing class, namespace or translation unit) */
// CHECK:      int in_namespace(
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      int C::method(
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY, VULTIX_POINTER(::q::sp) (enclosing class, namespace or translation unit) */
// CHECK:      int inside(

// DEFAULT:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// DEFAULT:      int free_function(
// DEFAULT:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_BODY */
// DEFAULT:      int in_namespace(
// DEFAULT:      VULTIX_POINTER(::q::sp)
// DEFAULT:      int inside(

// Values that could not name a template, and would otherwise end up
// verbatim in comments and types, stop the run before anything is written.
// RUN: not %vultix '-pointer=::my::ptr */ int x; /*' %s -- -std=c++20 > %t.out 2> %t.err
// RUN: FileCheck %s --check-prefix=BAD < %t.err
// RUN: count 0 < %t.out
// RUN: not %vultix -pointer=my::ptr\<int\> %s -- -std=c++20 2>&1 | FileCheck %s --check-prefix=BAD
// RUN: not %vultix -pointer=::my:: %s -- -std=c++20 2>&1 | FileCheck %s --check-prefix=BAD
// RUN: not %vultix -pointer=1ptr %s -- -std=c++20 2>&1 | FileCheck %s --check-prefix=BAD
// BAD: Error: -pointer expects a qualified template name such as ::boost::brelm_ptr
