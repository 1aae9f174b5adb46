// Unions whose first member is a structure, initialised with nested braces
// as C code writes them: globals, locals and arrays of such unions, the
// structure's own members converted or not.
// RUN: %e2e %s
#include <cstdint>
#include <cstdio>

struct S1 {
  uint32_t f0;
};
struct S2 {
  int *p;
  int k;
};
union U4 {
  S1 f0;
  uint64_t f1;
  uint16_t f2;
};
union U5 {
  S2 s;
  long n;
};
int g = 6;
static U4 g_u = {{7UL}};
static U5 g_v = {{&g, 2}};

int main() {
  U4 l = {{9UL}};
  U4 arr[2] = {{{1UL}}, {{2UL}}};
  U5 w = {{nullptr, 3}};
  std::printf("%u %u %u %u\n", g_u.f0.f0, l.f0.f0, arr[0].f0.f0, arr[1].f0.f0);
  std::printf("%d %d %d\n", *g_v.s.p + g_v.s.k, w.s.p == nullptr, w.s.k);
}
