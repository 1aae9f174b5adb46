// A method printed in its class calls a friend defined later in the class:
// the capture pass records an early declaration of the friend (and of the
// classes its signature names), and the prelude writes them first.  The
// early declaration repeats what the definition says (noexcept, the const a
// dropped constexpr leaves on a scalar return type).
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s

#include <cstdio>

namespace lib {
struct S {
  int v;
  int twice() { return peek(this) * 2 + scale(this, 1); }
  friend int peek(S *s) noexcept { return s->v; }
  friend constexpr int scale(const S *s, int k) { return k * 3; }
};
}

int main() {
  lib::S s{21};
  std::printf("%d\n", s.twice());
}

// CHECK:      // Declarations for entities used before their definition
// CHECK-NEXT: {{^}}namespace lib { struct S; }
// CHECK-NEXT: {{^}}namespace lib { int peek(::boost::node_proxy const &, ::boost::brelm_ptr<lib::S>) noexcept; }
// CHECK-NEXT: {{^}}namespace lib { const int scale(::boost::brelm_ptr<const lib::S>, int); }
// CHECK-EMPTY:
