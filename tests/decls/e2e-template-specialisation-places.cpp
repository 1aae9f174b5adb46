// Where the specialisations of function templates land, in both modes: a
// template of a namespace used from outside it, a constexpr function
// template (its constexpr is dropped, and its specialisation must repeat
// the template's return type), and a variadic template expanding a pack
// through an array alias.
// RUN: %e2e %s

#include <cstdio>

namespace lib {
template <class T> int get(T *p) { return p->v; }
struct Item {
  int v;
};
} // namespace lib

template <class T> constexpr T smaller(T a, T b) { return a < b ? a : b; }


int total = 0;
void add(int v) { total += v; }
template <class... T> void addAll(T... v) {
  using expand = int[];
  (void)expand{0, (add(v), 0)...};
}

int main() {
  lib::Item it{3};
  int x = 7;
  std::printf("%d %d %ld\n", lib::get(&it), smaller(x, 4), smaller(9L, 12L));
  addAll(1, 2, 3, 4);
  std::printf("%d\n", total);
  return 0;
}
