// A user header that marks itself with a bare "#pragma system_header" stays
// converted as a whole, so every declaration it holds reaches the output; the
// headers it includes after the pragma are system headers for the front end
// and are included, not converted.
// RUN: %vultix %s -- -I %S/Inputs/pragma 2> %t.err | FileCheck %s
// RUN: FileCheck %s --check-prefix=WARN < %t.err

#include "wrapper.h"
#pragma system_header

int use(int x) { return before_pragma(x) + after_pragma(x) + library_function(x); }

// CHECK-NOT: #include "wrapper.h"
// CHECK: #include "library.h"
// CHECK-NOT: library_function(int x)
// CHECK: int before_pragma(::boost::node_proxy const & __y,
// CHECK: int after_pragma(::boost::node_proxy const & __y,
// CHECK: int use(::boost::node_proxy const & __y,

// In the main file the front end ignores the pragma with its own warning.
// WARN: warning: #pragma system_header ignored in main file
