// Members of class templates used from converted code: out-of-class
// members and explicit specialisations of
// members in a namespace, static data members, nested classes, pointer
// members, pointer and class type arguments, and the member and
// constructor templates of an ordinary class.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s -DFILE=%{src}

#include <cstdio>

namespace geo {
template <class T> struct Vec {
  T x, y;
  Vec(T a, T b) : x(a), y(b) {}
  Vec operator+(const Vec &o) const { return Vec(x + o.x, y + o.y); }
  T dot(const Vec &o) const;
  struct Iter {
    const T *p;
    T get() const { return *p; }
  };
  Iter begin() const { return Iter{&x}; }
  static int made;
  static const char *names[2];
};
template <class T> T Vec<T>::dot(const Vec &o) const {
  return x * o.x + y * o.y;
}
template <> double Vec<double>::dot(const Vec &o) const { return -1.0; }
template <class T> int Vec<T>::made = 0;
template <> int Vec<double>::made = 5;
template <class T> const char *Vec<T>::names[2] = {"x", "y"};
} // namespace geo
// The definitions are printed in the namespace they were written in,
// under the heads of the class template; the methods wait for the flush
// after the namespace.
// CHECK:      #line 29 "[[FILE]]"
// CHECK-NEXT: template <typename  __TTP_0_0> int geo::Vec<__TTP_0_0>::made = 0;
// CHECK:      template <> int geo::Vec<double>::made = 5;
// CHECK:      template <typename  __TTP_0_0> const char * geo::Vec<__TTP_0_0>::names[2] = {"x", "y"};
// CHECK:      } // namespace geo
// CHECK:      #line 25 "[[FILE]]"
// CHECK:      template <typename __TTP_0_0>
// CHECK-NEXT: __TTP_0_0 geo::Vec<__TTP_0_0>::dot(::boost::node_proxy const & __y, const geo::Vec<__TTP_0_0> & o) const
// CHECK:      #line 28 "[[FILE]]"
// CHECK:      template <>
// CHECK-NEXT: double geo::Vec<double>::dot(::boost::node_proxy const & __y, const geo::Vec<double> & o) const

template <class T> struct Holder {
  T *ptr;
  explicit Holder(T *p) : ptr(p) {}
  T &operator*() const { return *ptr; }
  T *get() const { return ptr; }
  static Holder make(T *p) { return Holder(p); }
};

template <class T> struct Traits {
  static const char *name() { return "generic"; }
};
template <> struct Traits<int> {
  static const char *name() { return "int"; }
};

// An ordinary class: its member template and its constructor template
// are converted with it.
struct Shape {
  int sides;
  const char *label;
  template <class T> T scaled(T f) const { return sides * f; }
  template <class T> Shape(T s, const char *l) : sides(int(s)), label(l) {}
};

template <class T> struct Stack {
  T items[4];
  int n = 0;
  void push(T v) { items[n++] = v; }
  T pop() { return items[--n]; }
  T *top() { return &items[n - 1]; }
};

struct Point {
  int x, y;
  Point *next;
};

template <class T, class P> T *findFirst(T *items, int n, P pred) {
  for (int i = 0; i < n; ++i)
    if (pred(items[i]))
      return &items[i];
  return nullptr;
}

template <class T, int N> struct Ring {
  T slots[N];
  int head = 0;
  void put(const T &v) {
    slots[head] = v;
    head = (head + 1) % N;
  }
  const T &at(int i) const { return slots[i % N]; }
};

int main() {
  geo::Vec<int> a(1, 2), b(3, 4);
  geo::Vec<int> c = a + b;
  geo::Vec<double> f(1.0, 2.0);
  printf("%d %d %d %d %.1f\n", c.x, c.y, a.dot(b), a.begin().get(), f.dot(f));
  printf("%d %d %s%s\n", geo::Vec<int>::made, geo::Vec<double>::made,
         geo::Vec<int>::names[0], geo::Vec<int>::names[1]);

  int n = 5;
  Holder<int> h(&n);
  *h = 6;
  Holder<int> h2 = Holder<int>::make(&n);
  int *raw = h2.get();
  printf("%d %d %d\n", n, *raw, *h2.ptr);
  // CHECK-LABEL: int main()
  // CHECK:       Holder<int> h = Holder<int>{__y(), ::boost::brelm_ptr<int>{__y(), &n}};

  printf("%s %s\n", Traits<double>::name(), Traits<int>::name());

  Shape s(4.0, "square");
  printf("%s %d %.1f\n", s.label, s.sides, s.scaled(1.5));
  // CHECK:       Shape s = Shape{__y(), 4.,
  // CHECK:       s.scaled<double>(__y(), 1.5)

  int x = 1, y = 2;
  Stack<int *> st;
  st.push(&x);
  st.push(&y);
  int **t = st.top();
  int *popped = st.pop();
  int *bottom = st.items[0];
  printf("%d %d %d\n", **t, *popped, *bottom);

  Point pts[3] = {{1, 2, nullptr}, {3, 4, nullptr}, {5, 6, nullptr}};
  pts[0].next = &pts[1];
  Point *p = findFirst(pts, 3, [](const Point &q) { return q.x > 2; });
  printf("%d %d\n", p ? p->y : -1, pts[0].next->x);

  Ring<Point, 2> r;
  r.put(pts[0]);
  r.put(pts[2]);
  r.put(pts[1]);
  Holder<Point> hp(&pts[2]);
  printf("%d %d %d\n", r.at(0).x, r.at(1).x, hp.get()->x + (*hp).y);
  return 0;
}
