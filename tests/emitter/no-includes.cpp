// Without any #include the banner is followed by one empty line and the
// helpers.
// RUN: %vultix %s -- | FileCheck %s --match-full-lines --strict-whitespace
int lonely;
// CHECK: */
// CHECK-EMPTY:
// CHECK-EMPTY:
// CHECK-NEXT:namespace __vultix_union {
