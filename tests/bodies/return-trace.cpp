// VULTIX_DEBUG_RET: one line before each body and one per return with a
// value, on standard error; nothing without the switch.
// RUN: env VULTIX_DEBUG_RET=1 %vultix %s -- -std=c++20 2>&1 >/dev/null | FileCheck %s
// RUN: %vultix %s -- -std=c++20 2>&1 >/dev/null | count 0

int *same(int *p) { return p; }
void none() { return; }
// CHECK:      [ret] body-of same
// CHECK-NEXT: [ret] fn=same rt=int * rv=int * lambda=0 cxbody=0 conv=1 oracle=1
// CHECK-NEXT: [ret] body-of none
// CHECK-NOT:  [ret] fn=none
