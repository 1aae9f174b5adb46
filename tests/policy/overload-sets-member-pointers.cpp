// Two places where a signature kept as written for library code meets the
// program's own types: the pointer parameters of lambdas gathered into an
// overload set take the converted pointer, and pointers to members of the
// type of a member handed to the library keep the plain form, with every
// member of that type whose address the program takes.
// RUN: env VULTIX_DEBUG_RAWCB=1 %vultix %s -- -std=c++17 2> %t.trace > %t.cpp
// RUN: FileCheck %s --input-file=%t.cpp
// RUN: FileCheck %s --check-prefix=TRACE --input-file=%t.trace
#include <functional>
#include <variant>

template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// CHECK-LABEL: struct __anon_visit_{{[0-9_]+}}
// CHECK:      VULTIX_NO_PROXY (closure called by system code), VULTIX_CONVERTED_PARAMS
// CHECK:      int operator()(
// CHECK-NEXT: #line
// CHECK-NEXT: int i, 
// CHECK-NEXT: #line
// CHECK-NEXT: ::boost::brelm_ptr<const char> s) const;
// The generic member of the set keeps its head.
// CHECK:      operator()(
// CHECK-NEXT: #line
// CHECK-NEXT: __TTP_0_0 a, 
int visit(std::variant<int, const char *> v) {
  return std::visit(Overloaded{[](int i, const char *s) { return i + *s; },
                               [](auto a, auto b) { return (int)sizeof(a) + (int)sizeof(b); }},
                    std::variant<int, const char *>(1), v);
}

// A lambda of no set keeps its written parameter.
// CHECK-LABEL: int alone(
// CHECK:      [](const char *s)
int alone(const char *p) {
  return std::invoke([](const char *s) { return *s; }, p);
}

struct C {
  int v;
  int f() const { return v; }
  int g() const { return -v; }
  int h(int k) const { return v + k; }
};

// TRACE-DAG: [rawcb] C::f
// TRACE-DAG: [rawcb] C::g
// TRACE-NOT: [rawcb] C::h
// CHECK-LABEL: int members(
// CHECK:      int (C::*pm)() const = &C::f;
// CHECK:      pm = &C::g;
// CHECK:      int (C::*ph)(::boost::node_proxy const &, int) const = &C::h;
// CHECK:      (c .* pm)() + (c .* ph)(__y(), 1)
int members(C &c) {
  int (C::*pm)() const = &C::f;
  auto viaLibrary = std::mem_fn(&C::f);
  pm = &C::g;
  int (C::*ph)(int) const = &C::h;
  return viaLibrary(c) + (c.*pm)() + (c.*ph)(1);
}
