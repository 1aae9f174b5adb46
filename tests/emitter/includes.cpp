// Include lines: one per spelling (the first directive met counts), none for
// converted user headers, ordered by their line numbers in the including
// files and spelled as written.
// RUN: %vultix %s -- -I %S/Inputs/includes | FileCheck %s --match-full-lines
#include "converted.h"
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

// The converted header's own directives are lines 1 and 2; the main file's
// directives that follow are lines 6 to 9; <vector> and <cstdlib> appear once.
// CHECK: */
// CHECK-EMPTY:
// CHECK-NEXT:#include <cstdlib>
// CHECK-NEXT:#include <vector>
// CHECK-NEXT:#include <cstddef>
// CHECK-NEXT:#include <utility>
// CHECK-EMPTY:
// CHECK-NEXT:namespace __vultix_union {
// CHECK: int from_converted_header(::boost::node_proxy const & __y,{{ ?}}
