// One template body applies an operator to int in one instantiation and,
// in another, to a class whose operator takes the proxy: free and member
// operators, binary, compound and unary, found where the template is
// defined or only in the instantiations.
// RUN: %e2e %s
#include <cstdio>

struct Vec {
  int x, y;
};
[[clang::annotate("vultix::proxy")]] Vec operator-(Vec a, Vec b) { return Vec{a.x - b.x, a.y - b.y}; }
[[clang::annotate("vultix::proxy")]] Vec operator+(Vec a, Vec b) { return Vec{a.x + b.x, a.y + b.y}; }
[[clang::annotate("vultix::proxy")]] bool operator<(Vec a, Vec b) { return a.x < b.x; }
[[clang::annotate("vultix::proxy")]] Vec operator-(Vec a) { return Vec{-a.x, -a.y}; }

struct M {
  int *p;
  int v;
  [[clang::annotate("vultix::proxy")]] M operator*(const M &o) const { return M{nullptr, v * o.v}; }
  [[clang::annotate("vultix::proxy")]] M &operator+=(const M &o) {
    v += o.v;
    return *this;
  }
};

template <class T> T minus(T a, T b) { return a - b; }
template <class T> T neg(T a) { return -a; }
template <class T> T sum3(T a, T b, T c) {
  T r = a + b + c;
  return r;
}
// No operator* or += is declared before this template: the member
// operators are found in the instantiations only.
template <class T> T mul(T a, T b) {
  T r = a * b;
  r += a;
  return r;
}
template <class T> bool less(T a, T b) { return a < b; }
template <class T> T mulOnly(T a) { return a * a; }

int v(int x) { return x; }
int v(Vec x) { return x.x * 100 + x.y; }
int v(M m) { return m.v; }

int main() {
  std::printf("%d %d\n", v(minus(7, 3)), v(minus(Vec{5, 9}, Vec{2, 3})));
  std::printf("%d %d\n", v(neg(7)), v(neg(Vec{5, 9})));
  std::printf("%d %d\n", v(sum3(1, 2, 3)), v(sum3(Vec{1, 2}, Vec{3, 4}, Vec{5, 6})));
  std::printf("%d %d\n", v(mul(3, 4)), v(mul(M{nullptr, 3}, M{nullptr, 4})));
  std::printf("%d %d\n", less(1, 2), less(Vec{3, 0}, Vec{2, 0}));
  std::printf("%d\n", v(mulOnly(M{nullptr, 6})));
}
