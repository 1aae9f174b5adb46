// VULTIX_DEBUG_ORDER traces every printed function, class and deferred
// method on stderr, with its presumed place and the phase that printed it.
// RUN: env VULTIX_DEBUG_ORDER=1 %vultix %s -- 2>&1 >/dev/null | FileCheck %s
// RUN: %vultix %s -- 2>&1 >/dev/null | count 0
// The capture pass traces too; the real printing follows it, flushing the
// deferred method after its top-level declaration.

namespace n {
struct A { int f(); };
}
int n::A::f() { return 1; }
#line 100 "renamed.cpp"
int g() { return 2; }

// CHECK: [emit] function{{[[:space:]]}}g
// CHECK: [emit] record{{[[:space:]]}}n::A{{[[:space:]]}}{{.*}}order-trace.cpp:9{{[[:space:]]}}via=tu
// CHECK: [emit] deferred-method{{[[:space:]]}}n::A::f{{[[:space:]]}}{{.*}}order-trace.cpp:11{{[[:space:]]}}via=deferred-flush
// CHECK: [emit] function{{[[:space:]]}}g{{[[:space:]]}}renamed.cpp:100{{[[:space:]]}}via=tu
