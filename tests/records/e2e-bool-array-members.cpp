// A class with an array of bool copied, moved and assigned: the copy takes
// the whole array, element by element; braced lists still fill it.
// RUN: %e2e %s
#include <cstdio>
#include <utility>
struct Flags {
  bool on[3] = {};
  int n = 0;
};
template <int N> struct Bits {
  bool b[N] = {};
};
int main() {
  Flags a;
  a.on[1] = true;
  Flags c = a;
  Flags d = std::move(c);
  Flags e;
  e = d;
  Bits<2> x;
  x.b[0] = true;
  Bits<2> y = x;
  bool list[3] = {false, true, 1};
  printf("%d %d %d %d %d %d\n", c.on[1], d.on[1], e.on[1], e.on[2], y.b[0] + y.b[1], list[2]);
}
