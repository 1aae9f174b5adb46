// Default member initialisers survive every constructor form: defaulted,
// written without an initialiser for the member, and synthesised; copies
// and moves keep values; a method with a local class does not make the
// class lose track of the members it already has.
// RUN: %e2e %s
#include <cstdio>

int global = 7;
int other = 9;

struct Config {
  int *target = &global;
  int limit = 3;
  int weights[3] = {1, 2, 3};
  const char *name = "cfg";
  Config() = default;
  Config(int l) : limit(l) {}
  Config(int *t, int l) : target(t), limit(l) {}
};

struct Counter {
  constexpr Counter() : value(0) {}
  Counter(const Counter &o) : value(o.value + 100) {}
  int bump() {
    struct Step {
      int by;
      int apply(int v) const { return v + by; }
    };
    Step s{2};
    value = s.apply(value);
    return value;
  }
  int value;
  static int instances;
};
int Counter::instances = 4;

struct Holder {
  struct Pair {
    int a, b;
  } pair = {5, 6};
  Counter counter;
  int *p = nullptr;
};

int main() {
  Config a;
  Config b(10);
  Config c(&other, 1);
  std::printf("%d %d %d %d %s\n", *a.target, a.limit, a.weights[2], *b.target,
              b.name);
  std::printf("%d %d %d\n", *c.target, c.limit, b.weights[0] + b.limit);
  Config d = c;
  d.weights[1] = 20;
  std::printf("%d %d %d\n", *d.target, d.weights[1], c.weights[1]);

  Counter k;
  k.bump();
  Counter copy = k;
  std::printf("%d %d %d\n", k.value, copy.bump(), Counter::instances);

  Holder h;
  h.p = &global;
  Holder h2 = h;
  h2.pair.b = 60;
  Holder h3;
  h3 = h2;
  std::printf("%d %d %d %d %d\n", h.pair.a, h2.pair.b, h3.pair.b, *h3.p,
              h3.counter.value);
  return 0;
}
