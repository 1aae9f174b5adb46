// Array and pointer declarations in bodies and classes: bounds written
// with sizeof of a type or of a variable, with constexpr values and
// macros; several declarators (pointers, arrays, references) in one
// statement and in a for-init; static, thread_local and extern locals.  A
// bound written as sizeof(variable) is not lent to other arrays of the same
// type (the variable itself included), where it would name something out
// of scope.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>
#include <cstring>

struct Header { int kind; short len; char pad[2]; };
constexpr int N = 3;
#define NAME_LEN 10

struct Packet {
  Header head;
  char payload[sizeof(Header) * 2 + 1];
  // CHECK: ::boost::brelm_array<char , (::boost::size_of_t<Header>::value * 2 + 1)> payload;
  int table[N * 2];
  char name[NAME_LEN];
};

int counterA = 0;

int nextValue() {
  static int seq[4] = {10, 20, 30, 40};
  static int idx = 0;
  thread_local int calls = 0;
  ++calls;
  return seq[idx++ % 4] + calls;
}

int main() {
  Packet pk{};
  printf("sizes %zu %zu %zu\n", sizeof(pk.payload), sizeof pk.table / sizeof pk.table[0], sizeof(Packet::name));
  int a = 1, *pa = &a, arr[3] = {4, 5, 6}, *pb = arr + 1, &ra = a;
  ra += 10;
  *pb *= 2;
  printf("decls %d %d %d %d\n", a, *pa, arr[1], pb[1]);
  for (int *lo = arr, *hi = arr + 2; lo < hi; ++lo, --hi) {
    int t = *lo;
    *lo = *hi;
    *hi = t;
  }
  printf("rev %d %d %d\n", arr[0], arr[1], arr[2]);
  const char greeting[] = "hi there";
  static const int primes[] = {2, 3, 5, 7, 11};
  char local[sizeof(greeting)];
  // CHECK: ::boost::brelm_array<const char , 9> greeting =
  // CHECK: ::boost::brelm_array<char , 9> local =
  memcpy(local, greeting, sizeof local);
  local[2] = '_';
  printf("%s %s %zu %d\n", greeting, local, sizeof(primes) / sizeof(int), primes[4]);
  int v1 = nextValue();
  int v2 = nextValue();
  int v3 = nextValue();
  printf("next %d %d %d\n", v1, v2, v3);
  extern int counterA;
  counterA += 5;
  char buf[2][NAME_LEN];
  snprintf(buf[0], sizeof buf[0], "%s", "alpha");
  snprintf(buf[1], sizeof(buf[1]), "%d-%d", N, NAME_LEN);
  printf("%s %s %d %zu\n", buf[0], buf[1], counterA, sizeof buf);
  unsigned char bytes[sizeof(int)];
  int probe = 0x01020304;
  memcpy(bytes, &probe, sizeof probe);
  int sum = 0;
  for (unsigned char b : bytes) sum += b;
  printf("bytes sum %d\n", sum);
  return 0;
}
