// Methods defined outside their class are queued and printed by the flush
// after the top-level declaration they were met in: the decision comment,
// the #line directive, the head with the proxy parameter and a body framed
// by two blocks.  Class templates are printed unconverted for now: so are
// the out-of-class definitions of their members, to match their class.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s -DFILE=%{src}
// RUN: env VULTIX_DEBUG_ORDER=1 %vultix %s -- -std=c++20 2>&1 >/dev/null | FileCheck %s -DFILE=%{src} --check-prefix=TRACE
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=INST

struct A {
  int f(int *p);
  constexpr int twice() const;
  ~A();
  int v;
};
int A::f(int *p) { return *p; }
constexpr int A::twice() const { return v * 2; }
A::~A() {}
// CHECK:      {{^}}};
// CHECK-NEXT: /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line 16 "[[FILE]]"
// CHECK-NEXT: int A::f(::boost::node_proxy const & __y, ::boost::brelm_ptr<int> p)
// CHECK-NEXT: {
// CHECK-NEXT:     {
// CHECK-NEXT:         ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:         ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT: #line 16 "[[FILE]]"
// CHECK-NEXT:         return *p;
// CHECK-NEXT:     }
// CHECK-NEXT: }
// CHECK-EMPTY:
// A constexpr method that loses its constexpr returns "const int", as its
// declaration in the class does; a destructor may throw, as there.
// CHECK:      inline const int A::twice() const{{$}}
// CHECK:      A::~A() noexcept(false){{$}}

// TRACE: [emit] deferred-method{{[[:space:]]}}A::f{{[[:space:]]}}[[FILE]]:16{{[[:space:]]}}via=deferred-flush

template <class T> struct Box { T *get(T *p); };
template <class T> T *Box<T>::get(T *p) { return p; }
template <> int *Box<int>::get(int *p) { return p + 1; }
// CHECK:      {{^}}/* vultix:
// CHECK-EMPTY:
// CHECK-NEXT: #line 41 "[[FILE]]"
// CHECK-NEXT: template <typename __TTP_0_0>
// CHECK-NEXT: ::boost::brelm_ptr<__TTP_0_0> Box<__TTP_0_0>::get(::boost::node_proxy const & __y, ::boost::brelm_ptr<__TTP_0_0> p)
// CHECK:      {{^}}/* vultix:
// CHECK-EMPTY:
// CHECK-NEXT: #line 42 "[[FILE]]"
// CHECK-NEXT: template <>
// CHECK-NEXT: ::boost::brelm_ptr<int> Box<int>::get(::boost::node_proxy const & __y, ::boost::brelm_ptr<int> p)

// A class nested in a class template.
template <class U> struct Outer {
  struct In { U *g(U *p); };
};
template <class U> U *Outer<U>::In::g(U *p) { return p; }
// CHECK:      {{^}}/* vultix:
// CHECK-EMPTY:
// CHECK-NEXT: #line 58 "[[FILE]]"
// CHECK-NEXT: template <typename __TTP_0_0>
// CHECK-NEXT: ::boost::brelm_ptr<__TTP_0_0> Outer<__TTP_0_0>::In::g(::boost::node_proxy const & __y, ::boost::brelm_ptr<__TTP_0_0> p)

// A dependent member type in the head and a non-type parameter, written
// outside the class's namespace.
namespace ns {
template <class T, int N> struct Arr {
  typedef T value_type;
  value_type first();
  T v[N];
};
}
template <class T, int N>
typename ns::Arr<T, N>::value_type ns::Arr<T, N>::first() { return v[0]; }
// CHECK:      } // namespace ns
// CHECK-NEXT: /* vultix:
// CHECK-EMPTY:
// CHECK-NEXT: #line 74 "[[FILE]]"
// CHECK-NEXT: template <typename __TTP_0_0, int __TTP_0_1>
// CHECK-NEXT: typename ns::Arr<__TTP_0_0, __TTP_0_1>::value_type ns::Arr<__TTP_0_0, __TTP_0_1>::first(::boost::node_proxy const & __y)

// With instantiation emission the out-of-class definitions of class
// template members are kept: specialisations the output does not spell out
// are instantiated from them.
// INST: int A::f(
// INST: ns::Arr<__TTP_0_0, __TTP_0_1>::first(::boost::node_proxy const & __y)
