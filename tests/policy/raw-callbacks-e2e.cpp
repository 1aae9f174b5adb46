// Converted functions and function objects handed to code outside the
// conversion, end to end: qsort and bsearch comparators (one of them over
// converted structures), std::sort, std::find_if and std::for_each with
// free functions (one taking a pointer to a converted class), a lambda
// given to std::sort, a std::function holding a converted function,
// function pointers stored in a system container and called from converted
// code, comparison classes of std::set and std::priority_queue (one named
// through an alias template), a std::unique_ptr deleter, and an atexit
// handler; converted functions handed to the program's own function
// templates, which are printed as written; and a function that code
// outside the conversion calls back handed to a converted function pointer
// parameter as well; lambdas (which keep their written signature) stored
// in converted function pointers, and a local function pointer handed to
// qsort, which keeps its plain type.
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <vector>

static int compareInts(const void *a, const void *b) {
  int x = *static_cast<const int *>(a), y = *static_cast<const int *>(b);
  return (x > y) - (x < y);
}

template <class F> int callWith(F f, int v) { return f(v); }
template <class T> T foldAll(T *a, int n, T (*op)(T, T)) {
  T acc = a[0];
  for (int i = 1; i < n; ++i)
    acc = op(acc, a[i]);
  return acc;
}
int quadruple(int v) { return 4 * v; }
int applyTo(int (*f)(int), int v) { return f(v); }
int decrement(int v) { return v - 1; }
int plus(int a, int b) { return a + b; }

bool descending(int a, int b) { return a > b; }
bool isOdd(int v) { return v % 2 != 0; }

static int total = 0;
void addToTotal(int v) { total += v; }

struct Point {
  int x, y;
};

void printPoint(const Point *p) { std::printf("(%d,%d)\n", p->x, p->y); }

static int byY(const void *a, const void *b) {
  const Point *p = static_cast<const Point *>(a);
  const Point *q = static_cast<const Point *>(b);
  return p->y - q->y;
}

int twice(int v) { return v * 2; }
int thrice(int v) { return v * 3; }

struct ByLength {
  bool operator()(const char *a, const char *b) const {
    return std::strlen(a) < std::strlen(b);
  }
};

struct Later {
  bool operator()(int a, int b) const { return a > b; }
};

struct PointDeleter {
  void operator()(Point *p) const {
    std::printf("deleting (%d,%d)\n", p->x, p->y);
    delete p;
  }
};

template <class T> struct Greater {
  bool operator()(T a, T b) const { return a > b; }
};
template <class T>
using MinHeap = std::priority_queue<T, std::vector<T>, Greater<T>>;

void atExit() { std::printf("at exit %d\n", total); }

int main() {
  int values[5] = {4, 1, 5, 3, 2};
  std::qsort(values, 5, sizeof(int), compareInts);
  for (int v : values)
    std::printf("%d ", v);
  std::printf("\n");
  int key = 3;
  const int *found = static_cast<const int *>(
      std::bsearch(&key, values, 5, sizeof(int), &compareInts));
  std::printf("found %d at %d\n", *found, (int)(found - values));

  std::vector<int> v{3, 8, 1, 9, 4};
  std::sort(v.begin(), v.end(), descending);
  auto odd = std::find_if(v.begin(), v.end(), isOdd);
  std::printf("first odd %d\n", *odd);
  std::for_each(v.begin(), v.end(), addToTotal);
  std::printf("total %d\n", total);
  std::sort(v.begin(), v.end(), [](int a, int b) { return a < b; });
  std::printf("%d %d\n", v.front(), v.back());

  Point pts[2] = {{1, 2}, {3, 4}};
  std::vector<Point *> ptrs{&pts[0], &pts[1]};
  std::for_each(ptrs.begin(), ptrs.end(), printPoint);
  Point grid[3] = {{1, 9}, {2, 3}, {3, 6}};
  std::qsort(grid, 3, sizeof(Point), byY);
  for (const Point &p : grid)
    printPoint(&p);

  int three[3] = {1, 2, 3};
  std::printf("templates %d %d\n", callWith(quadruple, 4), foldAll(three, 3, plus));

  int (*viaLambda)(int) = [](int x) { return x + 100; };
  int (*assigned)(int) = nullptr;
  assigned = [](int x) { return x * 3; };
  int (*byValue)(const void *, const void *) = [](const void *a, const void *b) {
    return *static_cast<const int *>(a) - *static_cast<const int *>(b);
  };
  int four[4] = {4, 2, 3, 1};
  qsort(four, 4, sizeof(int), byValue);
  int (*later)(const void *, const void *) = nullptr;
  later = [](const void *a, const void *b) {
    return *static_cast<const int *>(b) - *static_cast<const int *>(a);
  };
  int three2[3] = {1, 3, 2};
  qsort(three2, 3, sizeof(int), later);
  std::printf("later %d\n", three2[0]);
  std::printf("lambdas %d %d %d %d %d\n", viaLambda(1), assigned(2),
              applyTo([](int v) { return v - 7; }, 5), applyTo(viaLambda, 0), four[0]);

  std::function<int(int)> both = decrement;
  std::printf("both %d %d %d\n", both(3), applyTo(decrement, 10), applyTo(&decrement, 1));

  std::function<int(int)> fn = twice;
  std::printf("fn %d\n", fn(21));

  std::vector<int (*)(int)> table;
  table.push_back(thrice);
  table.push_back(&thrice);
  std::printf("table %d\n", table[0](5) + table[1](1));

  std::set<const char *, ByLength> words{"ccc", "a", "bb"};
  for (const char *w : words)
    std::printf("%s ", w);
  std::printf("\n");

  std::priority_queue<int, std::vector<int>, Later> heap;
  heap.push(7);
  heap.push(2);
  heap.push(5);
  std::printf("top %d\n", heap.top());
  MinHeap<int> small;
  small.push(4);
  small.push(1);
  std::printf("small %d\n", small.top());

  {
    std::unique_ptr<Point, PointDeleter> owned(new Point{7, 8});
  }

  std::atexit(atExit);
  return 0;
}
