// The forward-declaration block: written after the framing when
// VULTIX_PREPASS (or instantiation emission alone) asks for it, one line per
// namespace path, every class key spelled "struct" (unions print as structs
// holding the lowered union); classes in anonymous namespaces, in linkage
// blocks and local classes are left out.  The converted text compiles.
// RUN: env VULTIX_PREPASS=1 %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 | FileCheck %s
// RUN: env VULTIX_PREPASS=1 VULTIX_FLATTEN=1 %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=FLAT
// RUN: env VULTIX_PREPASS=1 VULTIX_NO_PREPASS=1 %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=OFF
// RUN: %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=OFF

struct A { int a; };
namespace n {
struct B { A *a; };
struct C { B *b; };
union U { int i; float f; };
namespace { struct Hidden { int h; }; }
inline namespace v1 { struct D { int d; }; }
struct Opaque;
}
namespace { struct Anon { int k; }; }
extern "C++" { struct InLinkage { int z; }; }

// A local class is no member of the global namespace: a line for it there
// would clash with this typedef.
typedef int Local;
int f() {
  struct Local { int k; };
  Local l{1};
  return l.k;
}

template <class T> struct T1 { struct Inner { T *t; }; };
struct Outer { struct Nested { int x; }; };

// Declared and never defined: the block declares it, nothing else does.
n::Opaque *opaque;
n::U *u;

// CHECK:      // Forward declarations (resolve forward-referenced types)
// CHECK-NEXT: {{^}}struct A; struct Outer;{{$}}
// CHECK-NEXT: {{^}}namespace n { struct B; struct C; struct U; struct Opaque; }{{$}}
// CHECK-NEXT: {{^}}namespace n { inline namespace v1 { struct D; } }{{$}}
// CHECK-EMPTY:
// CHECK-NOT:  struct Local;

// With flattening, nested classes are declared under their flattened
// names, a class nested in a class template with a template head.
// FLAT:      // Forward declarations (resolve forward-referenced types)
// FLAT-NEXT: {{^}}struct A; struct Outer; struct Outer__Nested__; template <typename __TTP_0_0> struct T1__Inner__;{{$}}

// OFF-NOT: Forward declarations
