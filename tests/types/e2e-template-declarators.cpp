// Declarators that template libraries write: `auto *p` walking a chain in
// a function template, a defaulted template parameter that is a reference
// to an array (`class Arr = T (&)[N]`) returned as such, and a versioned
// library in an inline namespace whose hidden friend is used before the
// class is complete.
// RUN: %vultix %s -- -std=c++20 -w | FileCheck %s
// RUN: %e2e %s
// CHECK-NOT: brelm_ptr<auto>
// CHECK: inline namespace v2

#include <cstddef>
#include <cstdio>

struct Link {
  int v;
  Link *next;
  Link &following() { return *next; }
};

template <class N> N &last(N &n) {
  auto *p = &n;
  while (p->next)
    p = &p->following();
  return *p;
}

template <class N> int count(N *head) {
  int k = 0;
  for (auto *p = head; p; p = p->next)
    ++k;
  return k;
}

template <class V> struct Filler {
  V with;
  template <class T, std::size_t N, class Arr = T (&)[N]> Arr fill(T (&a)[N]) const {
    for (std::size_t i = 0; i < N; ++i)
      a[i] = with + (T)i;
    return a;
  }
};

namespace lib {
inline namespace v2 {
struct Big {
  long v;
  bool less(const Big &o) const { return compare(*this, o) < 0; }
  friend long compare(const Big &a, const Big &b) { return a.v - b.v; }
};
} // namespace v2
} // namespace lib

int main() {
  Link c{3, nullptr}, b{2, &c}, a{1, &b};
  std::printf("%d %d\n", last(a).v, count(&a));
  int arr[3] = {0, 0, 0};
  Filler<int> f{7};
  int &first = f.fill(arr)[0];
  std::printf("%d %d %d\n", first, arr[1], arr[2]);
  lib::Big x{1}, y{2};
  lib::v2::Big z{0};
  std::printf("%d %d\n", x.less(y) ? 1 : 0, y.less(z) ? 1 : 0);
  return 0;
}
