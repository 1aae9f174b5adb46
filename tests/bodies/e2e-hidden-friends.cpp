// A friend function defined only inside its class is found only through
// its arguments: calls name it as written, without its namespace.
// RUN: %e2e %s
#include <cstdio>

namespace kc {
struct Str {
  int v;
  friend Str concat(const Str &a, const Str &b) { return Str{a.v + b.v}; }
  friend int weight(Str *s) { return s->v * 2; }
};
int declared(const Str &s);
struct Other {
  friend int declared(const Str &s);
};
int declared(const Str &s) { return s.v + 100; }
} // namespace kc

int main() {
  kc::Str a{1}, b{2};
  kc::Str c = concat(a, b);
  printf("%d %d %d %d\n", c.v, weight(&c), declared(c), kc::declared(a));
  return 0;
}
