// Classes and enumerations hidden by a function of the same name (the
// library's struct stat beside stat(), user-written ones) keep their
// keyword wherever the output names them: declarations, pointers (to
// const ones too), the type a sizeof measures, and a copy initialisation.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>
#include <sys/stat.h>

struct entry {
  int key;
  const char *val;
};
int entry(int k) { return k + 1000; }

enum color { red, green };
int color(int c) { return c * 3; }

static long size_of(const struct stat *s) { return (long)s->st_size; }
// CHECK: ::boost::brelm_ptr<const struct stat> s)

struct entry *lookup(struct entry *first, struct entry *last, int key) {
  for (struct entry *e = first; e != last; ++e)
    if (e->key == key)
      return e;
  return nullptr;
}

int main() {
  struct entry a = {1, "one"}, b = {2, "two"};
  struct entry *hit = lookup(&b, &b + 1, 2);
  struct entry *miss = lookup(&a, &a + 1, 2);
  enum color c = green;
  printf("%s %d %d %zu %zu %d %d\n", hit->val, miss == nullptr, entry(1),
         sizeof(struct entry), sizeof(enum color), color(2), (int)c);
  // CHECK: ::boost::size_of_t<struct entry>::value, ::boost::size_of_t<enum color>::value
  struct stat st;
  printf("stat %d %zu\n", stat("/", &st), sizeof(struct stat) == sizeof st);
  // CHECK: ::boost::size_of_t<struct stat>::value
  struct stat copy = st, *at = &copy;
  struct stat again = *at;
  again.st_size = 7;
  printf("%d %ld\n", copy.st_size == st.st_size, size_of(&again));
  return 0;
}
