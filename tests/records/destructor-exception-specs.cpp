// A destructor the user wrote may throw in the output (noexcept(false)),
// except where it overrides a virtual destructor that does not: there it
// says noexcept, since a looser override does not compile (a defaulted
// base destructor, a library base such as std::exception, or one base of
// two whose other base may throw).
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -e '~[A-K]()' %t.cpp | FileCheck %s
// RUN: %e2e %s
// CHECK:      virtual ~A() = default;
// CHECK-NEXT: virtual ~B() noexcept
// CHECK-NEXT: virtual ~C() noexcept(false)
// CHECK-NEXT: virtual ~D() noexcept(false)
// CHECK-NEXT: virtual ~F() noexcept
// CHECK-NEXT: virtual ~G() noexcept
// CHECK-NEXT: ~H() noexcept(false);
// CHECK-NEXT: H::~H() noexcept(false)
// CHECK-NEXT: virtual ~K() noexcept
#include <cstdio>
#include <exception>
struct A { virtual ~A() = default; virtual int id() const { return 1; } };
struct B : A { int *p = nullptr; ~B() override { printf("~B\n"); } int id() const override { return 2; } };
struct C { virtual ~C() { printf("~C\n"); } };
struct D : C { ~D() override { printf("~D\n"); } };
struct E1 { virtual ~E1() = default; };
struct E2 { ~E2() { printf("~E2\n"); } };
struct F : E1, E2 { ~F() override { printf("~F\n"); } };
struct G : std::exception { ~G() override { printf("~G\n"); } };
struct H { ~H(); };
H::~H() { printf("~H\n"); }
struct K : B { ~K() { printf("~K\n"); } };
int main() {
  { B b; D d; F f; G g; H h; K k; printf("%d\n", b.id() + k.id()); }
}
