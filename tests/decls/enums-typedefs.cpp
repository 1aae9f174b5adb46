// Enumerations, typedefs, static_assert and using-directives.  The output
// compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s --match-full-lines --strict-whitespace
// RUN: %vultix -no-static-assert %s -- -std=c++20 | FileCheck %s --check-prefix=NOASSERT
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp

enum Color { Red, Green = 5 };
enum class Sz : short { S1 };
enum struct Flags : unsigned char { A = 1, B = A << 1 };
// CHECK:enum Color : unsigned int {
// CHECK-NEXT:    Red,
// CHECK-NEXT:    Green = 5,
// CHECK-NEXT:};
// CHECK:enum class Sz : short {
// CHECK-NEXT:    S1,
// CHECK-NEXT:};
// CHECK:enum class Flags : unsigned char {
// CHECK-NEXT:    A = 1,
// CHECK-NEXT:    B = Flags::A << 1,
// CHECK-NEXT:};

// The enumeration of a typedef is reached by the dispatcher and by the
// typedef: it prints once, under the typedef's name, and no typedef line.
typedef enum { E1, E2 } E;
// CHECK:enum E : unsigned int {
// CHECK-NEXT:    E1,
// CHECK-NEXT:    E2,
// CHECK-NEXT:};
// CHECK-NOT:E1,
// CHECK-NOT:typedef {{.*}} E;

// Pointers to functions take the proxy parameter; the return type and the
// parameters are converted alike, and "..." stays.
typedef void (*cb)(char);
typedef int *(*getter)(int *, ...);
typedef int *IntPtr;
typedef int Arr3[3];
using Alias = void (*)(int *);
struct C { int m(int); int d; };
typedef int (C::*Method)(int);
typedef int C::*Member;
// CHECK:typedef void (* cb)(::boost::node_proxy const &, char);
// CHECK:typedef ::boost::brelm_ptr<int> (* getter)(::boost::node_proxy const &, ::boost::brelm_ptr<int>, ...);
// CHECK:typedef ::boost::brelm_ptr<int> IntPtr;
// CHECK:typedef int Arr3[3];
// CHECK:using Alias = void (*)(::boost::node_proxy const &, ::boost::brelm_ptr<int>);
// CHECK:typedef int (C::*Method)(::boost::node_proxy const &, int);
// CHECK:typedef int C::*Member;

// A typedef annotated raw keeps its declarator as written.
typedef int *(*rawcb)(int *) __attribute__((annotate("vultix::raw")));
typedef int rawArr[2] __attribute__((annotate("vultix::raw")));
// CHECK:typedef int * (*rawcb)(int *);
// CHECK:typedef int rawArr[2];

static_assert(sizeof(int) >= 2, "int is too small");
// CHECK:static_assert(::boost::size_of_t<int>::value >= 2, "int is too small");
// NOASSERT-NOT:static_assert

// The directive the compiler adds for an anonymous namespace is not
// printed: the namespace itself brings it back.
namespace lib { int helper; }
namespace { int hidden; }
using namespace lib;
// CHECK-NOT:using namespace (anonymous
// CHECK:using namespace lib;
