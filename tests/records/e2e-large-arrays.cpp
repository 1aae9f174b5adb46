// Large arrays without an initialiser, or with a short one, start out
// zero-initialised as a whole: their elements are not spelt one by one.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s < %t.cpp
// RUN: wc -c < %t.cpp | FileCheck --check-prefix=SIZE %s
// CHECK: buf(__y(), new (__y()) ::boost::node<std::array<char, 1048576>>{})
// SIZE: {{^[0-9]{1,5}$}}
#include <cstdio>

struct Buf {
  char buf[1048576];
  int *slots[4096];
  int n;
  Buf() : n(0) {}
};

static Buf b;
int counts[100000];
double weights[5000] = {1.5, 2.5};
int grid[300][300];

int main() {
  int sum = 0;
  for (int i = 0; i < 1048576; i += 4096)
    sum += b.buf[i];
  long local[20000] = {7};
  printf("%d %d %d %d %g %g %ld %ld %d\n", sum, b.n, b.slots[4095] == 0,
         counts[99999], weights[1], weights[4999], local[0], local[19999],
         grid[299][299]);
  return 0;
}
