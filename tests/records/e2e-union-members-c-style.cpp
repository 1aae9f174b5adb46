// Unions written C-style: bit-field members keep their width, a bit-field
// value is stored into a union member, a volatile union is written, a
// struct member activated by a store keeps the bytes it shares with the
// other members, arrays of volatile unions and structs keep their
// initialisers, value-initialising a union whose first member is a
// struct zeroes it, and a nested aggregate initialiser names its inner
// class, and bit-fields of an anonymous struct in a union are stored,
// read and copied with the union.
// RUN: %e2e %s
#include <cstdint>
#include <cstdio>

struct S0 { int16_t a; int32_t f1; };
union U3 { int32_t f0; struct S0 f1; int16_t f3; };
union U0 { signed f0 : 26; int8_t *f1; };
union U1 { int f0; short f1; };
union U4 { struct S0 s; int32_t i; };
struct Bits { signed b : 5; unsigned u : 3; };
union Packed { struct { signed lo : 5; unsigned hi : 3; int16_t rest; }; int32_t all; };
struct Inner { int32_t f0; };
struct Outer { Inner f0; int tail; };

static union U3 g = {0x12345678};
static Outer outer = {{5}, 6};
static volatile union U1 vunions[2] = {{11}, {12}};
static volatile struct Inner vstructs[2] = {{13}, {14}};
static volatile union U1 vgrid[2][2] = {{{15}, {16}}, {{17}, {18}}};

int main() {
  g.f1.f1 = 5;
  printf("%x %d\n", (unsigned)g.f0, g.f1.f1);

  union U0 w;
  w.f0 = 0x7ffffff;
  printf("%d\n", (int)w.f0);
  w.f0 = -1;
  w.f0 += 0x4000000;
  printf("%d\n", (int)w.f0);

  Bits bits = {-3, 6};
  union U1 u;
  u.f0 = bits.b;
  u.f1 = bits.u;
  volatile union U1 vu;
  vu.f0 = 9;
  vu.f1 = bits.b;
  printf("%d %d\n", (int)u.f1, (int)vu.f1);

  union Packed p;
  p.lo = -3;
  p.hi = 6;
  p.rest = 300;
  union Packed q = p;
  q.lo += 1;
  printf("%d %u %d %d %u\n", (int)p.lo, (unsigned)p.hi, p.rest, (int)q.lo,
         (unsigned)q.hi);

  union U4 z = {};
  printf("%d %d\n", z.s.a, z.s.f1);

  printf("%d %d %d %d %d\n", vunions[1].f0, vstructs[0].f0, vstructs[1].f0,
         vgrid[0][1].f0, vgrid[1][0].f0);

  Outer local = {{7}, 8};
  printf("%d %d %d %d\n", outer.f0.f0, outer.tail, local.f0.f0, local.tail);
  return 0;
}
