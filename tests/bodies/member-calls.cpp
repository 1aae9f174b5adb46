// Member calls and constructions: the proxy first for methods that take
// it, the qualifier of `Base::f()` kept (a call of the base version from an
// override must not become virtual again), emplace calls of system
// containers passing the proxy where the element's arguments start,
// constructions with null pointers and arithmetic arguments, and
// parentheses kept where braces would pick an initializer-list
// constructor.  The output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

struct Shape {
  virtual ~Shape() {}
  virtual int area() const { return 1; }
  void take(int *p) { (void)p; }
};
struct Rect : Shape {
  int area() const override { return Shape::area() + 1; }
};
// CHECK-LABEL: struct Rect : public Shape
// CHECK: return this->Shape::area(__y()) + 1;

struct Point {
  Point(int x, int y) : x(x), y(y) {}
  bool operator<(const Point &o) const { return x < o.x; }
  int x, y;
};
struct Holder {
  Holder(int *p, int n) : p(p), n(n) {}
  int *p;
  int n;
};
struct Bag {
  Bag(int n, int v) : size(n + v) {}
  Bag(std::initializer_list<int> l) : size(int(l.size())) {}
  int size;
};

void calls(Shape *s, Rect &r, std::vector<Point> &v, std::set<Point> &set,
           std::string &text, long n) {
  s->take(0);
  r.area();
  r.Shape::area();
  v.emplace_back(1, 2);
  v.emplace(v.begin(), 3, 4);
  set.emplace_hint(set.end(), 5, 6);
  text.size();
  Holder h1(nullptr, 1);
  Holder h2 = Holder(0, n);
  Bag b1(2, 3);
  Bag b2 = Bag(2, 3);
  Bag b3{2, 3};
  std::vector<int> counts = std::vector<int>(3, 0);
  Point p = Point(1, 2);
}
// CHECK-LABEL: void calls({{.*}}
// CHECK: s->take(__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr));
// CHECK: r.area(__y());
// CHECK: r.Shape::area(__y());
// CHECK: v.emplace_back(__y(), 1, 2);
// CHECK: v.emplace(v.begin(), __y(), 3, 4);
// CHECK: set.emplace_hint(set.end(), __y(), 5, 6);
// CHECK: text.size();
// CHECK: Holder h1 = Holder{__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr), 1};
// CHECK: Holder h2 = Holder{__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr), (int)(n)};
// CHECK: Bag b1 = Bag(__y(), 2, 3);
// CHECK: Bag b2 = Bag(__y(), 2, 3);
// CHECK: Bag b3 = Bag{__y(), {2, 3}};
// CHECK: std::vector<int{{.*}}> counts = std::vector<int{{.*}}>((unsigned long)(3), 0);
// CHECK: Point p = Point{__y(), 1, 2};

// A call through a pointer to a member function passes the proxy when the
// pointer's type takes it.
int through(Shape &shape, int (Shape::*area)() const) {
  return (shape.*area)();
}
// CHECK-LABEL: int through({{.*}}
// CHECK: return (shape .* area)(__y());
