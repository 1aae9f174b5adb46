// Calls, member calls, constructions and casts end to end: calls between
// converted functions with pointer and class arguments, a base version
// called from its override (a qualified call stays non-virtual), emplace
// calls that construct converted classes in system containers, classes
// with initializer-list constructors constructed with parentheses, casts
// between class pointers, from malloc and through integers, calls through
// pointers to functions and to members, overloads, user-defined literals,
// class allocation functions with arguments, and methods calling free
// functions that are defined after the class.
// RUN: %e2e %s
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

static int helper(int v);
int noexcept_helper(int v) noexcept;
extern "C" int c_helper(int v);

struct Shape {
  virtual ~Shape() {}
  virtual int area() const { return 10; }
  int total() const { return helper(area()) + noexcept_helper(1) + c_helper(2); }
};
struct Rect : Shape {
  Rect(int w, int h) : w(w), h(h) {}
  int area() const override { return Shape::area() + w * h; }
  int w, h;
};

static int helper(int v) { return v + 100; }
int noexcept_helper(int v) noexcept { return v + 1000; }
extern "C" int c_helper(int v) { return v + 10000; }

struct Point {
  Point(int x, int y) : x(x), y(y) {}
  bool operator<(const Point &o) const { return x < o.x; }
  int x, y;
};

struct Bag {
  Bag(int n, int v) : size(n), first(v) {}
  Bag(std::initializer_list<int> l) : size(int(l.size())), first(*l.begin()) {}
  int size, first;
};

struct Tagged {
  static int twice(int v) { return 2 * v; }
  int get(int v) const { return v + k; }
  int k = 1;
  static void *operator new(std::size_t n, int tag) {
    std::printf("tag %d\n", tag);
    return ::operator new(n);
  }
  static void operator delete(void *p) { ::operator delete(p); }
};
int over(int v) { return v; }
int over(double v) { return (int)v * 10; }
unsigned long long operator""_k(unsigned long long v) { return v * 1000; }

int apply(int (*f)(int), int v) { return f(v); }
int triple(int v) { return 3 * v; }

void fill(int *out, const Shape *shape) { *out = shape->area(); }

int main() {
  Rect r(2, 3);
  Shape *s = &r;
  std::printf("area %d base %d total %d\n", s->area(), r.Shape::area(),
              r.total());

  std::vector<Point> points;
  points.emplace_back(1, 2);
  points.emplace(points.begin(), 3, 4);
  std::set<Point> ordered;
  ordered.emplace(5, 6);
  ordered.emplace_hint(ordered.end(), 7, 8);
  std::map<int, Point> named;
  named.emplace(1, Point(9, 10));
  std::printf("points %d %d %zu %d %d\n", points[0].x, points[1].y,
              ordered.size(), ordered.begin()->y, named.at(1).x);

  Bag parens(3, 4);
  Bag braces{3, 4};
  std::vector<int> counts(3, 7);
  std::vector<int> listed{3, 7};
  std::string repeated(3, 'a');
  std::printf("bags %d %d %d %d | %zu %zu %s\n", parens.size, parens.first,
              braces.size, braces.first, counts.size(), listed.size(),
              repeated.c_str());

  int filled = 0;
  fill(&filled, s);
  std::printf("fill %d apply %d\n", filled, apply(triple, 5));

  int (*twice)(int) = Tagged::twice;
  int (Tagged::*get)(int) const = &Tagged::get;
  Tagged tagged;
  Tagged *made = new (7) Tagged;
  std::printf("members %d %d %d %d | %d %d %llu\n", Tagged::twice(2), twice(3),
              (tagged.*get)(4), (made->*get)(5), over(1), over(2.0), 3_k);

  Rect *back = static_cast<Rect *>(s);
  Rect *dyn = dynamic_cast<Rect *>(s);
  Shape *up = (Shape *)back;
  int *raw = (int *)malloc(2 * sizeof(int));
  raw[0] = 1;
  raw[1] = 2;
  std::uintptr_t address = reinterpret_cast<std::uintptr_t>(raw);
  int *again = reinterpret_cast<int *>(address);
  const int *constant = raw;
  int *mutated = const_cast<int *>(constant);
  mutated[1] = 5;
  long asLong = (long)raw;
  std::printf("casts %d %d %d %d %d %d\n", back->w, dyn->h, up->area(),
              again[1], asLong == (long)address, (int)(2.9));
  free(raw);
  return 0;
}
