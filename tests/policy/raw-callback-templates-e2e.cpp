// Function template specialisations whose address reaches code outside the
// conversion: the template is printed once for all its instantiations, so
// it keeps its plain signature, and converted code calls every
// instantiation, also those never handed over, without the proxy. Handed
// to std::sort, qsort (a comparator over converted structures) and
// std::function; a static member of a class template given to qsort;
// function pointers of converted and template functions side by side in a
// std::vector, walked with a range-for whose variable is a function
// pointer.
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

struct Item { int key; const char *name; };

int twice(int x) { return 2 * x; }
template <int N> int times(int x) { return N * x; }
template <class T> bool greater(T a, T b) { return a > b; }
template <class T> T *make(int v) { return new T(v); }
template <class T> int byKey(const void *a, const void *b) {
  const T *x = static_cast<const T *>(a), *y = static_cast<const T *>(b);
  return (x->key > y->key) - (x->key < y->key);
}
template <class T> struct Sorter {
  static int compare(const void *a, const void *b) {
    T x = *static_cast<const T *>(a), y = *static_cast<const T *>(b);
    return (x > y) - (x < y);
  }
};

int main() {
  std::vector<int (*)(int)> fs{&twice, &times<3>};
  fs.push_back(times<5>);
  for (int (*f)(int) : fs)
    printf("%d ", f(7));
  for (auto f : fs)
    printf("%d ", f(1));
  printf("\n");

  int a[] = {3, 1, 2};
  std::sort(a, a + 3, &greater<int>);
  printf("%d %d %d %d\n", a[0], a[1], a[2], greater(2.5, 1.5));

  std::function<int *(int)> h = &make<int>;
  int *p = h(7);
  double *q = make<double>(8);
  printf("%d %g\n", *p, *q);
  delete p;
  delete q;

  Item items[] = {{3, "c"}, {1, "a"}, {2, "b"}};
  qsort(items, 3, sizeof(Item), byKey<Item>);
  for (const Item &it : items)
    printf("%s", it.name);
  long l[] = {9, -4, 6};
  qsort(l, 3, sizeof(long), &Sorter<long>::compare);
  printf(" %ld %ld %ld %d\n", l[0], l[1], l[2], Sorter<int>::compare(&a[0], &a[1]));
}
