// Allocation and deallocation functions: the replaceable and usual forms
// keep their standard signatures; every other form in converted code
// receives the proxy as its second parameter.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <cstddef>
#include <cstdlib>
#include <new>

void *operator new(std::size_t n) { return std::malloc(n); }
void *operator new[](std::size_t n, std::align_val_t a) { return std::malloc(n); }
void *operator new(std::size_t n, const std::nothrow_t &) noexcept { return std::malloc(n); }
void *operator new(std::size_t n, std::align_val_t a, const std::nothrow_t &) noexcept { return std::malloc(n); }
// CHECK:      /* vultix: VULTIX_NO_PROXY (replaceable global allocation function), VULTIX_RAW_PARAMS (replaceable global allocation function), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: void * operator new(
// CHECK-NEXT: #line
// CHECK-NEXT: std::size_t n){{$}}
// CHECK:      VULTIX_NO_PROXY (replaceable global allocation function), VULTIX_RAW_PARAMS (replaceable global allocation function)
// CHECK:      void * operator new[](
// CHECK-NEXT: #line
// CHECK-NEXT: std::size_t n,
// CHECK-NEXT: #line
// CHECK-NEXT: std::align_val_t a){{$}}
// CHECK:      VULTIX_NO_PROXY (replaceable global allocation function), VULTIX_RAW_PARAMS (replaceable global allocation function)
// CHECK:      void * operator new(
// CHECK-NEXT: #line
// CHECK-NEXT: std::size_t n,
// CHECK-NEXT: #line
// CHECK-NEXT: const std::nothrow_t &) noexcept{{$}}
// CHECK:      VULTIX_NO_PROXY (replaceable global allocation function), VULTIX_RAW_PARAMS (replaceable global allocation function)
// CHECK:      void * operator new(
// CHECK-NEXT: #line
// CHECK-NEXT: std::size_t n,
// CHECK-NEXT: #line
// CHECK-NEXT: std::align_val_t a,
// CHECK-NEXT: #line
// CHECK-NEXT: const std::nothrow_t &) noexcept{{$}}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
// CHECK:      /* vultix: VULTIX_NO_PROXY (usual deallocation function), VULTIX_RAW_PARAMS (usual deallocation function), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: void operator delete(
// CHECK-NEXT: #line
// CHECK-NEXT: void * p) noexcept{{$}}
// CHECK-COUNT-5: VULTIX_NO_PROXY (usual deallocation function), VULTIX_RAW_PARAMS (usual deallocation function)
// CHECK:      void operator delete(
// CHECK-NEXT: #line
// CHECK-NEXT: void * p,
// CHECK-NEXT: #line
// CHECK-NEXT: std::align_val_t,
// CHECK-NEXT: #line
// CHECK-NEXT: const std::nothrow_t &) noexcept{{$}}

// Placement and other forms: the proxy goes second, in the head too.
void *operator new(std::size_t n, int *where) { return where; }
void *operator new[](std::size_t n, std::align_val_t a, int tag) { return std::malloc(n); }
void operator delete(void *p, int *where) noexcept {}
void operator delete(void *p, std::size_t, int) noexcept {}
// CHECK:      /* vultix: VULTIX_PROXY (allocation function: second parameter), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: void * operator new(
// CHECK-NEXT: #line
// CHECK-NEXT: std::size_t n, ::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: ::boost::brelm_ptr<int> where)
// CHECK-NEXT: {
// CHECK-NEXT: {{^ $}}
// CHECK-NEXT:     {
// CHECK-NEXT:         ::boost::node_proxy const & __x = __y();
// CHECK:      /* vultix: VULTIX_PROXY (allocation function: second parameter), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      void * operator new[](
// CHECK-NEXT: #line
// CHECK-NEXT: std::size_t n, ::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: std::align_val_t a,
// CHECK-NEXT: #line
// CHECK-NEXT: int tag){{$}}
// CHECK:      /* vultix: VULTIX_PROXY (allocation function: second parameter), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      void operator delete(
// CHECK-NEXT: #line
// CHECK-NEXT: void * p, ::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: ::boost::brelm_ptr<int> where) noexcept{{$}}
// CHECK:      /* vultix: VULTIX_PROXY (allocation function: second parameter), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      void operator delete(
// CHECK-NEXT: #line
// CHECK-NEXT: void * p, ::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: std::size_t,
// CHECK-NEXT: #line
// CHECK-NEXT: int) noexcept{{$}}

// Member allocation functions always take the proxy second; a member
// delete keeps the usual forms.
struct Pool {
  static void *operator new(std::size_t n);
  static void operator delete(void *p);
};
void *Pool::operator new(std::size_t n) { return std::malloc(n); }
void Pool::operator delete(void *p) { std::free(p); }
// CHECK:      /* vultix: VULTIX_PROXY (allocation function: second parameter), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK:      void * Pool::operator new(std::size_t n, ::boost::node_proxy const & __y){{$}}
// CHECK:      /* vultix: VULTIX_NO_PROXY (usual deallocation function), VULTIX_RAW_PARAMS (usual deallocation function), VULTIX_CONVERTED_BODY */
// CHECK:      void Pool::operator delete(void * p){{$}}
