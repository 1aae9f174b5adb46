// The operand of sizeof is not evaluated: `p = malloc(sizeof *p)` with a
// null p, `sizeof(x++)`, and an array bound taken from the size of another
// array give the original's values and read nothing.
// RUN: %vultix %s -- -std=c++20 -w | FileCheck %s
// RUN: %e2e %s
// CHECK: ::boost::size_of_t<std::remove_reference_t<decltype(*p)>>::value
#include <cstdio>
#include <cstdlib>
#include <cstring>
struct Node { int v; Node *next; char name[8]; };
int main() {
  Node *p = nullptr;
  p = (Node *)malloc(sizeof *p);
  p->v = 3; p->next = nullptr;
  char word[] = "level";
  char copy[sizeof word];
  strcpy(copy, word);
  int x = 1;
  size_t s = sizeof(x++);
  int arr[5];
  printf("%d %s %zu %d %zu %zu %zu\n", p->v, copy, sizeof copy, x, s, sizeof arr / sizeof arr[0], sizeof p->name);
  free(p);
}
