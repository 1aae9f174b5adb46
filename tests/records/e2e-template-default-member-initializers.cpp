// Default member initialisers of class templates: array members whose
// bound is a template parameter keep their braced list or string literal
// (listed elements kept, the rest value-initialised, for scalar, dependent,
// pointer and aggregate elements), and constructors written in the class
// or outside it leave every member they do not name to its initialiser.
// RUN: %e2e %s
#include <cstdio>

struct P {
  int x, y;
};
struct Q {
  int *p;
  int k;
};
int g = 42;

template <int N> struct G {
  int v[N] = {7};
  int w = 3;
};
template <typename T, int N> struct H {
  T a[N] = {1, 2};
  T *p = nullptr;
  P pts[N] = {{1, 2}, {3, 4}};
  H() {}
  H(int k) : a{k, k + 1, k + 2} {}
  int sum() const {
    int s = 0;
    for (int i = 0; i < N; ++i)
      s += a[i] + pts[i].x + pts[i].y;
    return s;
  }
};
template <unsigned N> struct Buf {
  char text[N] = "ab";
  const char *names[N] = {"x", "y"};
};
template <int N> struct Z {
  double d[N] = {};
  int *ptrs[N] = {&g};
};
template <class T> struct K {
  T x = 5;
  int *p = &g;
  T *q = &g;
  Q s{&g, 3};
  int arr[2] = {4, 5};
  K() {}
  K(int) : x(1) {}
  K(char);
};
template <class T> K<T>::K(char) : p(nullptr) {}

int main() {
  G<3> g3;
  H<int, 4> h;
  H<long, 3> h2(10);
  Buf<4> b;
  Z<2> z;
  std::printf("%d %d %d %d\n", g3.v[0], g3.v[1], g3.v[2], g3.w);
  std::printf("%d %d %d %d %d\n", h.a[0], h.a[1], h.a[3], h.p == nullptr, h.sum());
  std::printf("%ld %ld %ld %d\n", h2.a[0], h2.a[2], h2.pts[0].y, h2.sum());
  std::printf("%s %s %s %d\n", b.text, b.names[0], b.names[1], b.names[2] == nullptr);
  std::printf("%g %d %d\n", z.d[1], *z.ptrs[0], z.ptrs[1] == nullptr);
  K<int> k1, k2(0), k3('c');
  std::printf("%d %d %d %d %d\n", k1.x, *k1.p, *k1.q, *k1.s.p + k1.s.k, k1.arr[1]);
  std::printf("%d %d %d %d\n", k2.x, *k2.p, k3.x, k3.p == nullptr);
}
