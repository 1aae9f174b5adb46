// Templates used with classes of the program and with library classes: the
// calls, casts, assignments, returns and operators of their bodies do what
// their instantiations do, with the proxy passed exactly where the callee
// takes it.
// RUN: %e2e %s
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Ring {
  int items[4] = {5, 6, 7, 8};
  int *at(int i) { return &items[i % 4]; }
  int count() const { return 4; }
  int length() const { return 40; }
};
namespace shapes {
struct Square { int side; };
int area(const Square &s) { return s.side * s.side; }
} // namespace shapes
namespace words {
struct Word { std::string text; };
int area(const Word &w) { return (int)w.text.size(); }
} // namespace words

// `length` takes the proxy for Ring and not for std::string; `at` and
// `size` are the library's in one template and Ring's `at` in the other.
template <class C> int firstPlusLast(C &c) {
  int n = (int)c.size();
  return *&c.at(0) + *&c.at(n - 1);
}
template <class C> int ringTotal(C &c) {
  int s = 0;
  for (int i = 0; i < c.count(); ++i)
    s += *c.at(i);
  return s;
}
template <class T> int lengthOf(const T &t) { return t.length() + 1; }
template <class T> int areaOf(const T &t) { return area(t); }
template <class T> int lambdaArea(const T &t) {
  auto f = [&](int k) { return k * area(t); };
  return f(2);
}

template <class T> std::uintptr_t bits(T x) { return (std::uintptr_t)x + 1; }

struct Amount {
  Amount(int c) : cents(c) {}
  Amount() {}
  int cents = 0;
};
Amount operator+(Amount a, Amount b) { return Amount(a.cents + b.cents); }
template <class T> Amount toAmount(T v) { return v; }
template <class T> void store(Amount &a, T v) { a = v; }
template <class T> int plus(Amount a, T b) { return (a + b).cents; }

struct Vec { int x, y; };
[[clang::annotate("vultix::proxy")]] Vec operator-(Vec a, Vec b) { return Vec{a.x - b.x, a.y - b.y}; }
template <class T> T minus(T a, T b) { return a - b; }

template <class T> struct Tally {
  T source;
  int start;
  Tally(T s) : source(s), start(*source.at(1)) {}
  int next() { return *source.at(2) + start; }
};

int main() {
  Ring ring;
  std::vector<int> v{1, 2, 3};
  std::string s = "xyz";
  printf("%d %d\n", ringTotal(ring), ringTotal(ring) + 1);
  printf("%d %d\n", areaOf(shapes::Square{3}), areaOf(words::Word{"four"}));
  printf("%d %d\n", lambdaArea(shapes::Square{2}), lambdaArea(words::Word{"ab"}));
  printf("%d\n", (int)bits(41));
  printf("%d %d\n", (int)s.size(), firstPlusLast(v));
  printf("%d %d\n", lengthOf(ring), lengthOf(s));
  Amount a = toAmount(12);
  store(a, 30);
  printf("%d %d\n", a.cents, plus(Amount(5), 7));
  Vec d = minus(Vec{5, 9}, Vec{2, 3});
  printf("%d %d\n", d.x, d.y);
  Tally<Ring> t(ring);
  printf("%d\n", t.next());
}
