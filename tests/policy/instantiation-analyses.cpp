// A template body is printed once, but what a dependent call, cast,
// assignment, return or operator does there is read from the
// instantiations the unit makes: the node written at the same place in each
// instantiated body decides.  Instantiations that disagree about the proxy,
// and a member call no instantiation shows, take the adaptive call form.
// The output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
// RUN: env VULTIX_DEBUG_INST=1 %vultix %s -- -std=c++20 2>&1 >/dev/null | FileCheck %s --check-prefix=TRACE
#include <cstdint>
#include <memory>
#include <string>

struct Box {
  int v;
  int get() const { return v; }
  int length() const { return v; }
};
namespace geo {
struct Pt { int x; };
int describe(Pt p) { return p.x; }
} // namespace geo

// Calls: one callee that takes the proxy, one that does not, both, none.
template <class T> int useGet(const T &t) { return t.get(); }
template <class T> int useLength(const T &t) { return (int)t.length(); }
template <class T> int mixedLength(const T &t) { return (int)t.length(); }
template <class T> int neverUsed(const T &t) { return t.get(); }
template <class T> int viaAdl(T x) { return describe(x); }
template <class T> int inLambda(const T &t) {
  auto f = [&] { return t.get(); };
  return f();
}
// The implicit conversion of wrap's result ends where wrap(x) ends, but it
// is not the call written there.
struct Num {
  int v;
  operator int() const { return v; }
};
template <class T> Num wrap(T x) { return Num{(int)x}; }
int take(int v) { return v + 1; }
template <class T> int takeWrapped(T x) { return take(wrap(x)); }
// CHECK-LABEL: int useGet(
// CHECK:         return t.get(__y());
// CHECK-LABEL: int useLength(
// CHECK:         return (int)t.length();
// CHECK-LABEL: int mixedLength(
// CHECK:         return (int)::boost::proxy_call(__y(), [&](auto &&... __a) -> decltype(t.length(
// CHECK-LABEL: int neverUsed(
// CHECK:         return ::boost::proxy_call(__y(), [&](auto &&... __a) -> decltype(t.get(
// CHECK-LABEL: int viaAdl(
// CHECK:         return describe(__y(), x);
// CHECK-LABEL: int inLambda(
// CHECK:         return t.get(__y());
// CHECK-LABEL: int takeWrapped(
// CHECK:         return take(__y(), wrap(__y(), x));

// Members of a class template, a constructor's initialiser, a member
// template, a partial specialisation, and a template declared twice.
struct Counter {
  int n;
  int bump() { return ++n; }
};
template <class T> struct Wrap {
  T t;
  int r;
  Wrap(T x) : t(x), r(t.bump()) {}
  int twice() { return t.bump() * 2; }
  template <class U> int with(U u) { return u.bump(); }
};
template <class T> struct Wrap<T *> {
  T *p;
  int get() { return p->bump(); }
};
template <class T> int declaredTwice(T &t);
template <class T> int declaredTwice(T &t);
template <class T> int declaredTwice(T &t) { return t.bump(); }
template <class T> auto makeOne() { return std::make_unique<T>(); }
// CHECK-LABEL: struct Wrap
// CHECK:         , r(this->t.bump(__y()))
// CHECK:         return this->t.bump(__y()) * 2;
// CHECK:         return u.bump(__y());
// CHECK:         return this->p->bump(__y());
// CHECK-LABEL: int declaredTwice(
// CHECK:         return t.bump(__y());
// CHECK-LABEL: auto makeOne(
// CHECK:         return std::make_unique<__TTP_0_0>(__y());

// A C-style cast to a pointer-sized integer: of an integer, or of a
// pointer; the first instantiation that holds the cast decides.
template <class T> std::uintptr_t bitsOf(T x) { return (std::uintptr_t)x; }
template <class T> std::uintptr_t addressOf(T x) { return (std::uintptr_t)x; }
// CHECK-LABEL: uintptr_t bitsOf(
// CHECK:         return (std::uintptr_t)x;
// CHECK-LABEL: uintptr_t addressOf(
// CHECK:         return reinterpret_cast<uintptr_t>(

// Assignments and returns that construct a converted class from the value.
struct Holder {
  Holder(int n) : n(n) {}
  Holder() {}
  int n = 0;
};
template <class T> void setHolder(Holder &h, T v) { h = v; }
template <class T> Holder makeHolder(T v) { return v; }
template <class T> void copyHolder(Holder &h, T v) { h = v; }
// CHECK-LABEL: void setHolder(
// CHECK:         h = Holder{__y(), v};
// CHECK-LABEL: Holder makeHolder(
// CHECK:         return ::boost::make<Holder>()(__y(), v);
// CHECK-LABEL: void copyHolder(
// CHECK:         h = v;

// Operators: one that takes the proxy, and an operand converted to the
// operator's parameter class; an operand written as a construction is
// printed as one already.
struct V { int v; };
[[clang::annotate("vultix::proxy")]] V operator-(V a, V b) { return V{a.v - b.v}; }
template <class T> T diff(T a, T b) { return a - b; }
struct Money {
  Money(int c) : c(c) {}
  int c;
};
Money operator+(Money a, Money b) { return Money(a.c + b.c); }
template <class T> int addMoney(Money a, T b) { return (a + b).c; }
template <class T> int addWritten(Money a, T b) { return (a + Money(b)).c; }
// CHECK-LABEL: __TTP_0_0 diff(
// CHECK:         return __operator_minus(__y(), a, b);
// CHECK-LABEL: int addMoney(
// CHECK:         return ((a + ::boost::operand<Money>(__y(), b))).c;
// CHECK-LABEL: int addWritten(
// CHECK-NOT:     ::boost::operand<
// CHECK:         }

int main() {
  Box box{3};
  std::string s = "abc";
  useGet(box);
  useLength(s);
  mixedLength(box);
  mixedLength(s);
  viaAdl(geo::Pt{2});
  inLambda(box);
  takeWrapped(4);
  Counter c{0};
  Wrap<Counter> w(c);
  w.twice();
  w.with(c);
  Wrap<Counter *> wp{&c};
  wp.get();
  declaredTwice(c);
  makeOne<Counter>();
  bitsOf(5);
  int x = 1;
  addressOf(&x);
  Holder h;
  setHolder(h, 4);
  makeHolder(6);
  copyHolder(h, Holder(2));
  diff(V{3}, V{1});
  addMoney(Money(1), 2);
  addWritten(Money(1), 2);
}

// One line per call the instantiations are asked about, in the capture
// pass and again when printing; a template never instantiated has none.
// TRACE: [inst] fn=useGet insts=1 true=1 false=0 loc={{.*}}instantiation-analyses.cpp:27:58
// TRACE: [inst] fn=useLength insts=1 true=0 false=1 loc=
// TRACE: [inst] fn=mixedLength insts=2 true=1 false=1 loc=
// TRACE: [inst] fn=neverUsed insts=0 true=0 false=0 loc=
// TRACE: [inst] fn=viaAdl insts=1 true=1 false=0 loc=
// TRACE: [inst] fn=inLambda insts=1 true=1 false=0 loc=
// TRACE: [inst] fn=declaredTwice insts=3 true=1 false=0 loc=
