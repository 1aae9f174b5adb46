// Large arrays without an initialiser, or with a short one, start out
// value-initialised as a whole: their elements are not spelt one by one,
// class elements included.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s < %t.cpp
// RUN: wc -c < %t.cpp | FileCheck --check-prefix=SIZE %s
// CHECK: buf(__y(), new (__y()) ::boost::node<std::array<char, 1048576>>{})
// CHECK: items(__y(), new (__y()) ::boost::node<std::array<Item, 100000>>{})
// SIZE: {{^[0-9]{1,5}$}}
#include <cstdio>

struct Buf {
  char buf[1048576];
  int *slots[4096];
  int n;
  Buf() : n(0) {}
};

struct Item { int v; Item *next; };
struct Pool {
  Item items[100000];
  Item *slots[1 << 20];
  Item lanes[100][2];
  int used;
};

static Buf b;
static Pool pool;
Item spare[70] = {{3, nullptr}};
int counts[100000];
double weights[5000] = {1.5, 2.5};
int grid[300][300];

int main() {
  int sum = 0;
  for (int i = 0; i < 1048576; i += 4096)
    sum += b.buf[i];
  long local[20000] = {7};
  Item many[1000];
  many[999].v = 2;
  many[999].next = &many[0];
  pool.items[99999].v = 5;
  pool.slots[12345] = &pool.items[99999];
  printf("%d %d %d %d %d %d\n", pool.items[0].v, pool.items[0].next == 0,
         pool.slots[12345]->v, pool.lanes[99][1].v + pool.used,
         spare[0].v + spare[69].v, many[999].v + (many[999].next == many));
  printf("%d %d %d %d %g %g %ld %ld %d\n", sum, b.n, b.slots[4095] == 0,
         counts[99999], weights[1], weights[4999], local[0], local[19999],
         grid[299][299]);
  return 0;
}
