// What reaches the declaration printers, once each, and what is skipped.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: env VULTIX_PREPASS=1 %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=BLOCK

// A class declared without a definition, at namespace scope: "struct" for
// every class key (unions print as structs holding a lowered union), in
// place while the forward-declaration block is off, else in the block only.
class Declared;
union AlsoDeclared;
union AlsoDeclared { int i; };
// CHECK: struct Declared;
// CHECK: struct AlsoDeclared;
// BLOCK: {{^}}struct Declared; struct AlsoDeclared;{{$}}
// BLOCK-NOT: struct Declared;
// Redeclarations are separate declarations; each prints.
int twice(int);
int twice(int);
// CHECK-COUNT-2: int twice(::boost::node_proxy const & __y,

// Builtins and implicit instantiations print nothing.
template <class T> T identity(T t) { return t; }
int use_identity() { return identity(3); }
// CHECK-NOT: {{^(template <> )?int identity<int>}}

// Linkage blocks: braced, unbraced, and one whose declarations lie outside
// the converted code, which prints nothing at all.
extern "C" {
int c_function(int);
}
extern "C++" int cxx_function(int);
#include <cstdlib>
// CHECK:      extern "C" {
// CHECK-NEXT: /* vultix: {{.*}} */
// CHECK-EMPTY:
// CHECK-NEXT: #line 28 "{{.*}}dispatch.cpp"
// CHECK-NEXT: int c_function(
// CHECK-NEXT: #line 28 "{{.*}}dispatch.cpp"
// CHECK-NEXT: int);
// CHECK-NEXT: }
// CHECK:      extern "C++" /* vultix: {{.*}} */{{$}}
// CHECK-EMPTY:
// CHECK-NEXT: #line 30 "{{.*}}dispatch.cpp"
// CHECK-NEXT: int cxx_function(
// CHECK-NEXT: #line 30 "{{.*}}dispatch.cpp"
// CHECK-NEXT: int);
// CHECK-NOT: {{^}}extern "C" int abs(int)

// Using-declarations and aliases.
namespace lib { int helper(); namespace deep {} }
using lib::helper;
namespace alias = lib::deep;
// CHECK: using lib::helper;
// CHECK: namespace alias = lib::deep;
