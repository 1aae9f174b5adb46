// Expression texts in a converted body: literals, sizeof, nullptr,
// parentheses and precedence, unary operators, the address of converted
// objects, ?: arms of mixed kinds, names, offsetof, and throw and noexcept
// with their operands converted.  The output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -Wno-redundant-move -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -Wno-pessimizing-move -fsyntax-only %t.cpp
#include <cstddef>

struct In { int x; int y; };
struct S { int a; In in; };
enum Color { Red, Green };
namespace ns { enum class Mode { On, Off }; }
int *raw_ptr __attribute__((annotate("vultix::raw")));
int probe(int x) noexcept { return x; }

void expressions(int a, int b, int c, int *p, int *q, bool k) {
  double d = 2.0;
  float f = 1.5f;
  unsigned u = 42u;
  unsigned long ul = 42ul;
  unsigned long long ull = 42ull;
  long double ld = 0.5L;
  int h = 0x10;
  char ch = 'x';
  int s1 = sizeof(int *);
  int s2 = sizeof a;
  int s3 = sizeof(S::a);
  int *n = nullptr;
  int r1 = (a + b) * c;
  int r2 = a - (b - c);
  int r3 = a - b - c;
  a = b = c;
  int r4 = (a, (b, c));
  int r5 = (a, b, c);
  int r6 = -(a + b);
  int r7 = - -a;
  int r8 = *p++;
  int *r9 = &a;
  int **r10 = &p;
  int *r11 = k ? raw_ptr : q;
  int *r12 = k ? p : q;
  int r13 = Green + (int)ns::Mode::Off;
  int r14 = offsetof(S, in.y);
  bool r15 = noexcept(probe(a));
  if (a > 100)
    throw probe(a);
}
// CHECK:        double d = 2.;
// CHECK:        float f = 1.5f;
// CHECK:        unsigned int u = 42u;
// CHECK:        unsigned long ul = 42ul;
// CHECK:        unsigned long long ull = 42ull;
// CHECK:        long double ld = 0.5L;
// CHECK:        int h = 16;
// CHECK:        char ch = 'x';
// CHECK:        int s1 = ::boost::size_of_t<int *>::value;
// CHECK:        int s2 = ::boost::size_of_t<std::remove_reference_t<decltype(a)>>::value;
// CHECK:        int s3 = ::boost::size_of_t<int>::value;
// CHECK:        ::boost::brelm_ptr<int> n = ::boost::brelm_ptr<int>{__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)};
// CHECK:        int r1 = ((a + b)) * c;
// CHECK:        int r2 = a - ((b - c));
// CHECK:        int r3 = a - b - c;
// CHECK:        a = b = c;
// CHECK:        int r4 = (a, ((b, c)));
// CHECK:        int r5 = (a, b, c);
// CHECK:        int r6 = -(a + b);
// CHECK:        int r7 = - -a;
// CHECK:        int r8 = *p++;
// CHECK:        ::boost::brelm_ptr<int> r9 = ::boost::brelm_ptr<int>{__y(), &a};
// CHECK:        ::boost::brelm_ptr<::boost::brelm_ptr<int>> r10 = ::boost::brelm_ptr<::boost::brelm_ptr<int>>{__y(), ::std::addressof(p)};
// CHECK:        ::boost::brelm_ptr<int> r11 = ::boost::brelm_ptr<int>{__y(), k ? ::boost::brelm_ptr<int>{__y(), raw_ptr} : q};
// CHECK:        ::boost::brelm_ptr<int> r12 = ::boost::brelm_ptr<int>{__y(), k ? p : q};
// CHECK:        int r13 = Green + (int)ns::Mode::Off;
// CHECK:        int r14 = __builtin_offsetof(S, in.y);
// CHECK:        bool r15 = noexcept(probe(__y(), a));
// CHECK:        if (a > 100)
// CHECK-NEXT:            throw probe(__y(), a);

// A returned local is moved implicitly, so the move is written out (the
// compilers call it redundant); elsewhere the local is an lvalue.
struct Big { int v[2]; };
int peek(const Big &big) { return big.v[0]; }
Big pass(Big big) {
  peek(big);
  return big;
}
// CHECK:        peek(__y(), big);
// CHECK-NEXT:        return std::move(big);

// A comparison the language rewrites through operator== or operator<=>
// prints as written, its operands converted.
struct Pt {
  int x;
  bool operator==(const Pt &o) const { return x == o.x; }
};
Pt make_pt(int x) { return Pt{x}; }
bool differ(Pt a) { return a != make_pt(1); }
// CHECK:        return a != make_pt(__y(), 1);

// Member access: through objects and pointers, and the implicit object of
// a method written out.
struct Counter {
  int n;
  int bump() { return ++n; }
};
int members(S *ps, S s, Counter *c) { return ps->a + s.in.x + c->bump(); }
// CHECK:                return ++this->n;
// CHECK:        return ps->a + s.in.x + c->bump(__y());
