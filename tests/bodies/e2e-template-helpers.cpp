// Generic helpers as ordinary code writes them: variable templates read at
// several types, function templates taking and returning pointers called
// with ints, doubles and a class, and lambdas handed to function templates.
// RUN: %e2e %s

#include <cstdio>

template <class T> constexpr T pi = T(3.1415926535897932385L);
template <class T> constexpr T zero = T();
template <class T> const char *kindName = "other";
// The explicit specialisation has to come before the first use of kindName<int>; kindName<double>
// in main still gets the primary's "other".
template <> const char *kindName<int> = "int";

struct Point {
  int x, y;
};

// The strict comparison keeps the first of equal maxima. An empty range returns first, which must
// then not be dereferenced.
template <class T> T *largest(T *first, T *last) {
  T *best = first;
  for (T *p = first; p != last; ++p)
    if (*best < *p)
      best = p;
  return best;
}

template <class T> void swapThrough(T *a, T *b) {
  T t = *a;
  *a = *b;
  *b = t;
}

// The elements are default-constructed and then assigned, so T needs both operations. The caller
// owns the block and must release it with delete[].
template <class T> T *allocate(int n, T init) {
  T *block = new T[n];
  for (int i = 0; i < n; ++i)
    block[i] = init;
  return block;
}

// T is deduced from both first and keep, so the predicate must take exactly const T &, as isOdd
// does for int.
template <class T> int countIf(const T *first, int n, bool (*keep)(const T &)) {
  int count = 0;
  for (int i = 0; i < n; ++i)
    if (keep(first[i]))
      ++count;
  return count;
}

template <class T, class F> void forEach(T *first, T *last, F f) {
  for (; first != last; ++first)
    f(*first);
}

// No match gives nullptr rather than last, so callers test the result before reading through it.
template <class T, class F> T *findIf(T *first, T *last, F pred) {
  for (; first != last; ++first)
    if (pred(*first))
      return first;
  return nullptr;
}

template <class F> int applyTwice(F f, int v) { return f(f(v)); }

bool isOdd(const int &v) { return v % 2 != 0; }

int main() {
  std::printf("%.5f %.3f %d %s %s\n", pi<double>, pi<float>, zero<int>,
              kindName<int>, kindName<double>);

  int numbers[] = {4, 9, 2, 7};
  double reals[] = {1.5, -2.0, 8.25};
  std::printf("%d %.2f\n", *largest(numbers, numbers + 4),
              *largest(reals, reals + 3));
  std::printf("%ld\n", long(largest(numbers, numbers + 4) - numbers));

  // The array becomes {7, 9, 2, 4}, which the later counts and sums rely on: two odd values, total
  // 22.
  swapThrough(&numbers[0], &numbers[3]);
  Point a{1, 2}, b{3, 4};
  swapThrough(&a, &b);
  std::printf("%d %d %d %d\n", numbers[0], numbers[3], a.x, b.y);

  Point *points = allocate(3, Point{5, 6});
  double *halves = allocate(2, 0.5);
  points[1].x = 50;
  std::printf("%d %d %.1f\n", points[1].x, points[2].y, halves[0] + halves[1]);
  delete[] points;
  delete[] halves;

  std::printf("%d\n", countIf(numbers, 4, isOdd));

  int sum = 0;
  forEach(numbers, numbers + 4, [&sum](int v) { sum += v; });
  Point pts[] = {{1, 1}, {2, 4}, {3, 9}};
  // The lambda takes a reference, so the x values become 10, 20 and 30 in place; findIf then stops
  // at {20, 4}.
  forEach(pts, pts + 3, [](Point &p) { p.x *= 10; });
  Point *found = findIf(pts, pts + 3, [](const Point &p) { return p.y > 3; });
  int *none = findIf(numbers, numbers + 4, [](int v) { return v > 100; });
  std::printf("%d %d %d %d\n", sum, pts[2].x, found ? found->x : -1,
              none == nullptr);

  // The captured base is applied twice: 2 * 3 * 3 = 18.
  int base = 3;
  std::printf("%d %d\n", applyTwice([base](int v) { return v * base; }, 2),
              applyTwice([](int v) { return v + 1; }, 2));
  return 0;
}
