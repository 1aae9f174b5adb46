// Arrays read through const views: a `const int (&)[4]` parameter (or a
// typedef of it) given a non-const array, a const local reference to an
// array, and a `const int (*)[2]` parameter given an `int [2][2]`.  The
// view is the same object: a write through the array shows through it.
// RUN: %e2e %s
#include <cstdio>
typedef int Row[4];
const int kTable[4] = {1, 2, 3, 4};
int sumRef(const int (&r)[4]) { int s = 0; for (int v : r) s += v; return s; }
int sumRow(const Row &r) { return r[0] + r[3]; }
int sumPtr(const int *p, int n) { int s = 0; for (int i = 0; i < n; ++i) s += p[i]; return s; }
int sumGrid(const int (*g)[2], int rows) { int t = 0; for (int r = 0; r < rows; ++r) t += g[r][0] + g[r][1]; return t; }
int main() {
  int a[4] = {1, 2, 3, 4};
  const int c[4] = {5, 6, 7, 8};
  Row row = {9, 9, 9, 9};
  const Row &cr = row;
  const int (&ra)[4] = a;
  printf("%d %d %d %d %d %d %d\n", sumRef(a), sumRef(c), sumRow(row), sumRow(a), sumPtr(c, 4), sumRef(kTable), cr[1] + ra[2]);
  a[2] = 30;
  printf("%d %d\n", ra[2], sumRef(a));
  int grid[2][2] = {{1, 2}, {3, 4}};
  printf("%d\n", sumGrid(grid, 2));
  return 0;
}
