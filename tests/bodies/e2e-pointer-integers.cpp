// Pointers stored in integers as wide as a pointer and brought back:
// C-style and reinterpret_cast round trips, address arithmetic on the
// integer, integers kept in structures, the casts inside templates, null
// pointers and nullptr as integers, and integers that never were pointers.
// RUN: %e2e %s
#include <cstdint>
#include <cstdio>

struct S {
  int a;
  char buf[8];
  S *next;
};
struct Tag {
  uintptr_t bits;
};
template <class T> uintptr_t addr(T *p) { return (uintptr_t)p; }
template <class T> T *back(uintptr_t u) { return (T *)u; }
int arr[4] = {1, 2, 3, 4};

int main() {
  S s{5, "abc", nullptr};
  S *ps = &s;
  uintptr_t u = (uintptr_t)ps;
  std::printf("%d\n", (int)(u % alignof(S)));
  uintptr_t ua = (uintptr_t)arr;
  int *third = (int *)(ua + 2 * sizeof(int));
  uintptr_t ub = (uintptr_t)&arr[1];
  std::printf("%d %d\n", *third, (int)(ub - ua));
  char *c = (char *)(uintptr_t)s.buf;
  Tag t{(uintptr_t)&s};
  std::printf("%s %d\n", c, ((S *)t.bits)->a);
  std::printf("%d %d\n", *back<int>(addr(&arr[3])), back<S>(addr(ps))->a);
  void *v = (void *)u;
  std::printf("%d\n", ((S *)v)->a);
  uintptr_t z = (uintptr_t)nullptr;
  uintptr_t z2 = (uintptr_t)(int *)0;
  auto z3 = reinterpret_cast<std::uintptr_t>(nullptr);
  std::printf("%d %d %d\n", (int)z, (int)z2, (int)z3);
  const char *lit = "hello";
  std::uintptr_t ul = reinterpret_cast<std::uintptr_t>(lit);
  std::printf("%c\n", *reinterpret_cast<const char *>(ul + 1));
  long n = -3;
  unsigned char uc = 200;
  bool b = true;
  double d = 2.9;
  std::printf("%lu %lu %lu %lu\n", (unsigned long)(uintptr_t)n, (unsigned long)(uintptr_t)uc,
              (unsigned long)(uintptr_t)b, (unsigned long)(uintptr_t)d);
  intptr_t ip = reinterpret_cast<intptr_t>(ps);
  S *ps2 = reinterpret_cast<S *>(ip);
  S *ps3 = reinterpret_cast<S *>(u);
  ps3->a = 11;
  std::printf("%d %d\n", ps2->a, s.a);
}
