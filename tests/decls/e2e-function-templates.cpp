// RUN: %e2e %s
#include <cstdio>
#include <vector>
#include <list>
#include <numeric>
#include <algorithm>

// Calls function templates with deduced and explicit arguments and prints what each returns, so a
// wrong overload or specialisation shows in the output. The calls in main share one array: a
// pointer advanced into it is read before the two sorts reorder it in place, so their order
// decides the printed values.
struct Item {
  int v;
  Item *next;
};

template <class T> T sum(T *a, int n) {
  T total = T();
  for (int i = 0; i < n; ++i)
    total += a[i];
  return total;
}

template <class T> void advance(T *&p, int n) { p += n; }

// Taking the array by reference keeps its bound, from which N is deduced; both arms of the
// conditional add 0, so the result is N.
template <class T, int N> int count(T (&a)[N]) { return N + (a[0] ? 0 : 0); }

template <class T> int totalOf(const std::vector<T *> &xs) {
  int s = 0;
  for (T *x : xs)
    s += x->v;
  return s;
}

template <class T, class Less> void sortBy(T *a, int n, Less less) {
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (less(a[j], a[i])) {
        T t = a[i];
        a[i] = a[j];
        a[j] = t;
      }
}

bool descending(int a, int b) { return a > b; }

template <class T> bool close(T &a, T &b) { return a - b < 0.5 && b - a < 0.5; }
template <> bool close<int>(int &a, int &b) { return a == b; }

template <class T> const char *kind(T) { return "value"; }
template <class T> const char *kind(T *) { return "pointer"; }
template <> const char *kind<int>(int) { return "int value"; }
// Overload resolution looks only at the two primary templates: kind(&m) picks T * as more
// specialised, and then T = int selects this body.
template <> const char *kind<int>(int *) { return "int pointer"; }

int twice(int *p) { return 2 * *p; }
template <class T> int callTwice(T v) { return twice(&v); }

template <class T> T last() { return T(); }
// last(1, 2, 3) goes through last(2, 3) to last(3), which returns 3. The if constexpr must discard
// the recursive call for an empty pack, because last() could not deduce T.
template <class T, class... Rest> T last(T first, Rest... rest) {
  if constexpr (sizeof...(rest) == 0)
    return first;
  else
    return last(rest...);
}

// The call in main is qualified with :: since argument-dependent lookup on list iterators would
// also find std::iota. Starting from 1, three elements become 10, 20, 30.
template <class It, class T> void iota(It b, It e, T v) {
  for (; b != e; ++b)
    *b = v++ * 10;
}

// Internal linkage, declared ahead of its definition and used in between:
// its specialisations have the template's linkage.
template <class T> static T scaled(T v);
static int scaledTwice(int v) { return scaled(scaled(v)); }
template <class T> static T scaled(T v) { return v * 3; }

int main() {
  int a[4] = {4, 1, 3, 2};
  int (*scale)(int) = scaled<int>;
  printf("scaled %d %.1f %d\n", scaledTwice(2), scaled(1.5), scale(5));
  printf("sum %d\n", sum(a, 4));
  double d[2] = {1.5, 2.0};
  printf("sum %.1f\n", sum<double>(d, 2));
  int *p = a;
  advance(p, 2);
  printf("advanced %d\n", *p);
  printf("count %d\n", count(a));
  Item i1{1, nullptr}, i2{2, &i1};
  std::vector<Item *> items{&i1, &i2};
  printf("total %d\n", totalOf(items));
  sortBy(a, 4, [](int x, int y) { return x < y; });
  printf("sorted %d %d %d %d\n", a[0], a[1], a[2], a[3]);
  sortBy(a, 4, descending);
  printf("desc %d %d %d %d\n", a[0], a[1], a[2], a[3]);
  double x = 1.0, y = 1.2;
  int m = 3, n = 4;
  printf("close %d %d\n", close(x, y), close(m, n));
  printf("%s %s %s %s\n", kind(1.0), kind(&x), kind(5), kind(&m));
  printf("twice %d\n", callTwice(21));
  printf("last %d\n", last(1, 2, 3));
  std::list<unsigned long> l(3);
  ::iota(l.begin(), l.end(), 1);
  printf("iota %lu %lu\n", l.front(), l.back());
  return 0;
}
