// VULTIX_DEBUG_SPEC writes trace comments into the output: one per converted
// top-level declaration, and one for each class template specialisation that
// reaches the dispatcher.
// RUN: env VULTIX_DEBUG_SPEC=1 %vultix %s -- | FileCheck %s
// RUN: %vultix %s -- | FileCheck %s --check-prefix=QUIET

#include <cstddef>

template <class T> struct Box { T value; };
template <> struct Box<int> { int special; };
static_assert(sizeof(int) >= 2, "int is too small");
int main() { return 0; }

// CHECK-NOT: [tu {{.*}}size_t
// CHECK: // [tu ClassTemplate Box]
// CHECK: // [tu ClassTemplateSpecialization Box]
// CHECK-NEXT: // [printDecl enter CTSD]
// CHECK-NEXT: // [decl kind=2 sys=0 Box]
// CHECK: // [tu StaticAssert -]
// CHECK: // [tu Function main]
// QUIET-NOT: // [
