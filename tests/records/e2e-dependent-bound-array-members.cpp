// Array members whose bound is a template parameter, given a braced default
// member initialiser: the constructors keep the listed elements and
// value-initialise the rest, for scalar, dependent, pointer and aggregate
// elements.
// RUN: %e2e %s
#include <cstdio>

struct P {
  int x, y;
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
  int sum() const {
    int s = 0;
    for (int i = 0; i < N; ++i)
      s += a[i] + pts[i].x + pts[i].y;
    return s;
  }
};
template <int N> struct Z {
  double d[N] = {};
  int *ptrs[N] = {&g};
};

int main() {
  G<3> g3;
  H<int, 4> h;
  H<long, 2> h2;
  Z<2> z;
  std::printf("%d %d %d %d\n", g3.v[0], g3.v[1], g3.v[2], g3.w);
  std::printf("%d %d %d %d %d\n", h.a[0], h.a[1], h.a[3], h.p == nullptr, h.sum());
  std::printf("%ld %d\n", h2.a[1], h2.sum());
  std::printf("%g %d %d\n", z.d[1], *z.ptrs[0], z.ptrs[1] == nullptr);
}
