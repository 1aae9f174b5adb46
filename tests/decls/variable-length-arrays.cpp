// A variable-length array (a GNU extension) stays a C array: its element
// type converted, then one "[bound]" per dimension after the name, and no
// initialiser (its elements construct themselves).
// RUN: %vultix %s -- -std=c++20 2>/dev/null > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>

struct P { int v; };

int sum(int n) {
  int a[n];
  int grid[n][3];
  P ps[n];
  int *ptrs[n];
  // CHECK:      int a[n];
  // CHECK-NEXT: int grid[n][3];
  // CHECK-NEXT: P ps[n];
  // CHECK-NEXT: ::boost::brelm_ptr<int> ptrs[n];
  for (int i = 0; i < n; ++i) {
    a[i] = i * i;
    ps[i].v = i;
    ptrs[i] = &ps[i].v;
    for (int j = 0; j < 3; ++j)
      grid[i][j] = i + j;
  }
  int total = 0;
  for (int i = 0; i < n; ++i)
    total += a[i] + grid[i][2] + *ptrs[i];
  return total;
}

int main(int argc, char **) { printf("%d\n", sum(argc + 3)); }
