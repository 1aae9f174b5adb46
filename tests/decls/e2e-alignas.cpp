// alignas stays where the source wrote it: on classes and fields (so sizeof
// and alignof of the class do not change) and before the specifiers of
// variables; in a template, an alignment that depends on its parameters is
// written as the source wrote it.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdint>
#include <cstdio>

struct Padded {
  char c;
  alignas(16) int x;
};
// CHECK:      char c;
// CHECK-NEXT: alignas(16) int x;
struct Holder {
  char c;
  alignas(32) char *p;
  alignas(8) char tag[3];
};
// CHECK: alignas(32) alignas(::boost::brelm_ptr<char>) ::boost::brelm_ptr<char> p;

struct alignas(64) CacheLine {
  int hits;
};
// CHECK: struct alignas(64) CacheLine
template <typename T> struct Storage {
  char flag;
  alignas(T) unsigned char bytes[sizeof(T)];
};
// CHECK: alignas(__TTP_0_0) ::boost::brelm_array<unsigned char
template <int N> struct alignas(N) Block {
  char c;
};
// CHECK: struct alignas(__TTP_0_0) Block

alignas(32) static int table[4];
alignas(64) static char *cursor;
// CHECK: alignas(32) alignas(::boost::brelm_array<int , 4>) static ::boost::brelm_array<int , 4> table

static bool alignedTo(const void *p, std::uintptr_t n) { return (std::uintptr_t)p % n == 0; }

int main() {
  alignas(64) char buf[8];
  alignas(16) static int count = 3;
  alignas(32) static const char *name = "x";
  printf("%zu %zu %zu\n", sizeof(Padded), alignof(Padded), alignof(Holder));
  printf("%d %d %d %d %d\n", alignedTo(&table, 32), alignedTo(&cursor, 64),
         alignedTo(&buf, 64), alignedTo(&count, 16), alignedTo(&name, 32));
  printf("%d %s\n", count, name);
  printf("%zu %zu %zu %zu\n", alignof(CacheLine), alignof(Storage<double>),
         alignof(Storage<long double>), alignof(Block<128>));
}
