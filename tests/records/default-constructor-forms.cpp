// A constructor whose parameters all have defaults is the default
// constructor: no constructor taking only the proxy is synthesised beside it
// (the two would make default construction ambiguous), and the plain default
// constructor delegates to it with the global proxy.
// RUN: %vultix %s -- -std=c++20 | grep -v -e '^#line' -e '^ *$' -e '^ *[{}]$' | FileCheck %s

struct DefArg {
  int v;
  DefArg(int x = 5) : v(x) {}
};
// CHECK-LABEL: struct DefArg
// CHECK-NOT:   DefArg(::boost::node_proxy const & __y){{$}}
// CHECK:       DefArg()
// CHECK-NEXT:  : DefArg(::__y())
// CHECK-NOT:   DefArg(::boost::node_proxy const & __y){{$}}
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

int main() {
  DefArg d;
  NoDefault n(3);
  return d.v + n.v - 8;
}
