// RUN: %e2e %s
#include <cstdio>

// Prints values reached through alias and variable templates, so a default argument, an explicit
// specialisation or a partial one chosen wrongly shows in the output.
template <class T> using Ptr = T *;
template <class T, int N = 3> using Arr = T[N];

template <class T> constexpr T pi = T(3.14159);
template <> constexpr int pi<int> = 7;

template <class T> constexpr int rank = 0;
// Each pointer level adds one: rank<int **> is 1 + rank<int *> = 1 + 1 + 0 = 2.
template <class T> constexpr int rank<T *> = 1 + rank<T>;

template <class T> const char *name = "other";
template <> const char *name<int> = "int";

struct Cell {
  int v;
};

int main() {
  int x = 5;
  Ptr<int> p = &x;
  Arr<int> a = {1, 2, 3};
  Arr<int, 2> b = {4, 5};
  Cell c{9};
  Ptr<Cell> pc = &c;
  printf("%d %d %d %d\n", *p, a[2], b[1], pc->v);
  printf("%.2f %d\n", pi<double>, pi<int>);
  printf("%d %d %d\n", rank<int>, rank<int *>, rank<int **>);
  printf("%s %s\n", name<int>, name<double>);
  return 0;
}
