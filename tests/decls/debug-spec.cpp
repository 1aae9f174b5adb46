// VULTIX_DEBUG_SPEC writes trace comments into the output: one per converted
// top-level declaration, one for each class template specialisation that
// reaches the dispatcher, and one each time a class or function
// specialisation printer is called, whether it prints or not.
// RUN: env VULTIX_DEBUG_SPEC=1 %vultix %s -- | FileCheck %s
// RUN: env VULTIX_DEBUG_SPEC=1 VULTIX_INSTANTIATIONS=1 %vultix %s -- | FileCheck %s --check-prefix=INST
// RUN: %vultix %s -- | FileCheck %s --check-prefix=QUIET
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- | FileCheck %s --check-prefix=QUIET

#include <cstddef>

template <class T> struct Box { T value; };
template <> struct Box<int> { int special; };
template <class T> T twice(T v) { return v + v; }
static_assert(sizeof(int) >= 2, "int is too small");
int main() {
  Box<long> b{3};
  return twice(1) + (int)b.value - 5;
}

// Template mode: the implicit instantiations Box<long> and twice<int> are
// not printed; the function one is still considered after its template.
// CHECK-NOT: [tu {{.*}}size_t
// CHECK: // [tu ClassTemplate Box]
// CHECK-NOT: // [cspec
// CHECK: // [tu ClassTemplateSpecialization Box]
// CHECK-NEXT: // [printDecl enter CTSD]
// CHECK-NEXT: // [decl kind=2 sys=0 Box]
// CHECK-NEXT: // [cspec kind=2 Box]
// CHECK: // [tu FunctionTemplate twice]
// CHECK: // [fspec kind=1 inst=1 twice]
// CHECK-NOT: // [fspec
// CHECK: // [tu StaticAssert -]
// CHECK: // [tu Function main]

// Instantiation mode: Box<long> after the template, the written Box<int> at
// its place, twice<int> declared then defined.
// INST: // [tu ClassTemplate Box]
// INST: // [cspec kind=1 Box]
// INST-NOT: // [
// INST: template <>
// INST-NEXT: struct Box<long>
// INST: // [tu ClassTemplateSpecialization Box]
// INST-NEXT: // [printDecl enter CTSD]
// INST-NEXT: // [decl kind=2 sys=0 Box]
// INST-NEXT: // [cspec kind=2 Box]
// INST: // [tu FunctionTemplate twice]
// INST: // [fspec kind=1 inst=1 twice]
// INST: int twice<int>(
// INST: {{^}}int v);
// INST: // [fspec kind=1 inst=1 twice]
// INST: int twice<int>(
// INST: {{^}}int v){{$}}
// INST: // [tu Function main]

// QUIET-NOT: // [
