// A constructor whose parameters all have defaults is the default
// constructor: no constructor taking only the proxy is synthesised beside it
// (the two would make default construction ambiguous), it keeps its default
// arguments, and the plain default constructor delegates to it with the
// global proxy.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' -e '^ *[{}]$' %t.cpp | FileCheck %s
// RUN: %e2e %s

#include <cstdio>
#include <memory>
#include <optional>

struct DefArg {
  int v;
  DefArg(int x = 5) : v(x) {}
};
// CHECK-LABEL: struct DefArg
// CHECK-NOT:   DefArg(::boost::node_proxy const & __y){{$}}
// CHECK:       int x = 5)
// CHECK:       DefArg()
// CHECK-NEXT:  : DefArg(::__y())
// CHECK-NOT:   DefArg(::boost::node_proxy const & __y){{$}}
// CHECK:       };

struct Two {
  int a, b;
  Two(int x = 1, int y = 2) : a(x), b(y) {}
};
// CHECK-LABEL: struct Two
// CHECK:       int x = 1,
// CHECK:       int y = 2)
// CHECK:       Two()
// CHECK-NEXT:  : Two(::__y())

// A default constructor that takes no proxy (constexpr, or annotated) is
// the plain default constructor itself: nothing delegates beside it.
struct Constant {
  int v;
  constexpr Constant(int x = 4) : v(x) {}
};
struct Plain {
  int v;
  [[clang::annotate("vultix::no_proxy")]] Plain(int x = 6) : v(x) {}
};
// CHECK-LABEL: struct Constant
// CHECK:       int x = 4)
// CHECK-NOT:   Constant()
// CHECK:       };
// CHECK-LABEL: struct Plain
// CHECK:       int x = 6)
// CHECK-NOT:   Plain()
// CHECK:       };

// A class without a default constructor receives the one taking the proxy,
// through which converted code value-initialises it, but no plain one.
struct NoDefault {
  int v;
  NoDefault(int x) : v(x) {}
};
// CHECK-LABEL: struct NoDefault
// CHECK:       NoDefault(::boost::node_proxy const & __y){{$}}
// CHECK-NEXT:  : v{}
// CHECK-NOT:   NoDefault()
// CHECK:       };

// Members whose default constructor is a constructor template (as
// std::unique_ptr's is) can be default-constructed: the class keeps both
// default constructors.
struct Owner {
  std::unique_ptr<int> p;
  std::optional<int> o;
  int n = 2;
};
// CHECK-LABEL: struct Owner
// CHECK:       Owner(::boost::node_proxy const & __y){{$}}
// CHECK:       Owner()
// CHECK-NEXT:  : Owner(::__y())
struct Outer { Owner owner; };
// CHECK-LABEL: struct Outer
// CHECK:       Outer()

int main() {
  DefArg d, e(9);
  NoDefault n(3);
  Two t, u(5);
  DefArg *pd = new DefArg;
  Owner o;
  o.p = std::make_unique<int>(7);
  Outer outer;
  Constant c;
  constexpr Constant k(2);
  Plain p, q(1);
  printf("%d %d %d %d %d %d %d %d %d\n", d.v, e.v, n.v, t.a + t.b, u.a + u.b,
         pd->v, *o.p, o.n + outer.owner.n, (int)outer.owner.o.has_value());
  printf("%d %d %d %d\n", c.v, k.v, p.v, q.v);
  delete pd;
  return d.v + n.v - 8;
}
