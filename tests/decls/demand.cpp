// Namespace-scope variables and free functions a body uses are declared
// before the function that uses them, where the output does not declare
// them yet: each variable once (keyed by the variable, not its name), in its
// own namespaces, never a static one (that declaration would define it);
// functions with the specifiers their definitions carry.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp

int counter;
int bump() { return ++counter; }
// CHECK:      {{^}}extern int counter;
// CHECK-NEXT: /* vultix:
// CHECK:      int bump(

// Printed with its initialiser: declared already.
int seeded = 1;
int readSeeded() { return seeded; }
// CHECK-NOT:  extern int seeded;
// CHECK:      int readSeeded(

static int hits;
int hit() { return ++hits; }
// CHECK-NOT:  extern int hits;
// CHECK:      int hit(

namespace p { int same; }
namespace q { int same; }
int useBoth() { return p::same + q::same; }
// CHECK:      {{^}}namespace p { extern int same; }
// CHECK:      {{^}}namespace q { extern int same; }
// CHECK:      int useBoth(

namespace cfg {
int depth;
int getDepth() { return depth; }
}
// CHECK:      {{^}}namespace cfg
// CHECK:      {{^}}    extern int depth;
// CHECK:      int getDepth(

// Another namespace is open: a declaration there would name another
// variable, so none is written.
namespace other { int useDepth() { return cfg::depth; } }
// CHECK-NOT:  extern int depth;
// CHECK:      int useDepth(

extern "C" { int table[4][2]; }
int corner() { return table[3][1]; }
// CHECK:      {{^}}extern "C" int table[4][2];
// CHECK:      int corner(

// Functions only declared so far are declared again before their use,
// with what their definitions will say; a function of a namespace is
// declared in it when no namespace is open (a namespace-scope initialiser),
// and not at all from a function of another namespace.
int twice(int v);
static int square(int v) noexcept;
namespace n { int thrice(int v); }
int useAll() { return twice(1) + square(2) + n::thrice(3); }
int fromInit = n::thrice(4);
int twice(int v) { return 2 * v; }
static int square(int v) noexcept { return v * v; }
int n::thrice(int v) { return 3 * v; }
// CHECK:      {{^}}int twice(::boost::node_proxy const & __y, int v);
// CHECK:      {{^}}static int square(::boost::node_proxy const & __y, int v) noexcept;
// CHECK-NEXT: /* vultix:
// CHECK:      int useAll(
// CHECK:      {{^}}namespace n { int thrice(::boost::node_proxy const & __y, int v); }
// CHECK:      {{^}}int fromInit =
