// C idioms of ordinary programs: a qsort comparator that casts its
// `const void *` operands to `const char *const *`, a function both handed
// to std::function and stored in a table of converted function pointers,
// and a main that rewrites argv and its elements.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

static int byName(const void *a, const void *b) {
  return strcmp(*static_cast<const char *const *>(a),
                *static_cast<const char *const *>(b));
}
static int byLength(const void *a, const void *b) {
  const char *const *x = (const char *const *)a;
  const char *const *y = (const char *const *)b;
  return (int)strlen(*x) - (int)strlen(*y);
}
// CHECK: ::boost::brelm_ptr<::boost::brelm_ptr<const char> const>

int mul(int a, int b) { return a * b; }
int add(int a, int b) { return a + b; }
typedef int (*BinOp)(int, int);
struct Entry {
  char op;
  BinOp fn;
};

int main(int argc, char **argv) {
  const char *names[] = {"pear", "apple", "fig", "banana"};
  qsort(names, 4, sizeof names[0], byName);
  printf("%s %s %s %s\n", names[0], names[1], names[2], names[3]);
  qsort(names, 4, sizeof names[0], byLength);
  printf("%s %s\n", names[0], names[3]);

  std::function<int(int, int)> f = mul;
  Entry table[] = {{'*', mul}, {'+', add}};
  BinOp ops[] = {add, mul};
  Entry single = {'*', mul};
  printf("%d %d %d %d %d\n", f(3, 4), table[0].fn(5, 6), table[1].fn(1, 2),
         ops[1](2, 8), single.fn(3, 3));

  char own0[] = "renamed";
  char *own[] = {own0, nullptr};
  printf("%d %d\n", argc, argv[1] == nullptr);
  argv[0] = own0;
  printf("%s\n", argv[0]);
  argv = own;
  ++argv;
  printf("%d\n", argv[0] == nullptr);
  // CHECK: int main(
  // CHECK: char ** __raw_argv)
}
