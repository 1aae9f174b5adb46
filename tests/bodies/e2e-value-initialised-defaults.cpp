// Default arguments `T()` written out at call sites, where the template
// argument spells T with several words (a pointer, `unsigned int`, `long
// long`): such a T() is no expression as it stands.
// RUN: %e2e %s
#include <cstdio>

struct Node { int v; };

template <class T> struct Box {
  T held;
  int put(const T &x = T()) { held = x; return held == T() ? 1 : 2; }
};

template <class T> int take(T k = T()) { return k == T() ? 10 : 20; }

int main() {
  Box<const Node *> nodes;
  Box<unsigned int> counts;
  Box<long long> wide;
  printf("%d %d %d %d %d\n", nodes.put(), counts.put(), wide.put(),
         take<unsigned long>(), take<const char *>());
  Node n{3};
  printf("%d %d\n", nodes.put(&n), counts.put(7u));
  return 0;
}
