// Addresses of pointers that are const or volatile, and pointers to
// pointers whose pointees differ in const or volatile.  The smart pointers
// they become do not carry those qualifiers at the inner level, so the
// addresses must be adopted wherever they are used: as elements of a
// braced array, as the value of a comma expression, and as operands of
// comparisons.
// RUN: %e2e %s
#include <cstdio>

static int g_1 = 3;
static int g_4 = 4;
static int *volatile g_2 = &g_1;
static int *const g_3 = &g_4;
static int *volatile *volatile g_6[2] = {&g_2, &g_2};
static int *const *table[3] = {&g_3, 0, &g_3};
static const int *g_7 = &g_1;

int main() {
  int x = 1;
  int *volatile *volatile l;
  l = (x, &g_2);
  int *const *m = (x++, &g_3);
  int *plain = &g_1;
  int **a = &plain;
  const int **b = &g_7;
  printf("%d %d %d %d %d\n", **g_6[1], **l, **m, **table[2], table[1] == 0);
  printf("%d %d %d %d\n", a == b, a != b, (void *)&g_3 != (void *)&g_2,
         &g_7 != (const int **)&plain);
  b = (const int **)a;
  printf("%d %d %d\n", a == b, b == a, **b);
  return 0;
}
