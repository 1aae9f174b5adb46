// Generated names of unnamed classes: a typedef names the class by the
// generated name ("struct " also for a union, which is printed as a struct),
// and a header's unnamed classes get the same names in every translation
// unit, whatever precedes the include.
// RUN: %vultix %s -- -std=c++20 > %t.main
// RUN: FileCheck %s --match-full-lines < %t.main
// RUN: %vultix %S/Inputs/anon/other.cpp -- -std=c++20 > %t.other
// RUN: grep -o 'typedef [a-z]* __anon_[0-9a-f_]*_Shared[TU] Shared[TU];' %t.main > %t.main.names
// RUN: grep -o 'typedef [a-z]* __anon_[0-9a-f_]*_Shared[TU] Shared[TU];' %t.other > %t.other.names
// RUN: diff %t.main.names %t.other.names
// RUN: count 2 < %t.main.names
//
// Flattened nested classes: on with VULTIX_FLATTEN, off when
// VULTIX_NO_FLATTEN is set too.
// RUN: env VULTIX_FLATTEN=1 %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=FLAT
// RUN: env VULTIX_FLATTEN=1 VULTIX_NO_FLATTEN=1 %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=NESTED

#include "Inputs/anon/shared.h"
// CHECK:      typedef struct __anon_0_0_[[HEADER:[0-9a-f]{8}]]_SharedT SharedT;
// CHECK:      typedef struct __anon_0_1_[[HEADER]]_SharedU SharedU;

typedef struct { int v; } P;
struct { int w; } unnamedVar;
// The main file's unnamed classes are counted apart from the header's.
// CHECK:      typedef struct __anon_0_0_[[MAIN:[0-9a-f]{8}]]_P P;
// CHECK:      __anon_0_1_[[MAIN]] unnamedVar = __anon_0_1_[[MAIN]]{__y(), };

struct Outer {
  struct Inner { int x; };
};
Outer::Inner oi;
// CHECK:      Outer::Inner oi = Outer::Inner{__y(), };
// FLAT:       Outer__Inner__ oi = Outer__Inner__{__y(), };
// NESTED:     Outer::Inner oi = Outer::Inner{__y(), };
