// Templates written before the classes they are used with: a function
// template reading members of a class defined after it, one indexing and
// stepping through an array of that class, and templates whose bodies use
// traits that are explicitly specialised further down; a constexpr template
// reading a static member of such a class, called in constant expressions
// for one class and at run time for another.
// Each specialisation's body needs those classes complete, so it must come
// after them, while the specialisations themselves are declared with their
// template.
// RUN: %e2e %s
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 | FileCheck %s

#include <cstdio>

template <class T> int weigh(T *p) { return p->v * 2; }
template <class T> int total(T *first, int n, int start = 0);
template <class T> int total(T *first, int n, int start) {
  int sum = start;
  for (int i = 0; i < n; i += 2)
    sum += weigh(&first[i]);
  for (T *p = first + 1; p < first + n; p += 2)
    sum += weigh(p) + 1;
  return sum;
}
template <class T> constexpr int sizeOf() { return int(sizeof(T)); }
template <class T> constexpr int depthOf() { return T::depth + 1; }

template <class T> struct Traits {
  static int id() { return 0; }
};
template <class T> struct User {
  T *p;
  int f() const { return Traits<T>::id() + (p ? 1 : 0); }
};
template <class T> int useTraits(T *p) { return Traits<T>::id() * 2 + (p != nullptr); }

template <class T> struct Holder {
  T *p;
  int get() const { return weigh(p); }
};

struct S {
  int v = 4;
  static constexpr int depth = 2;
};
struct Deep {
  static const int depth;
};
const int Deep::depth = 5;
static_assert(depthOf<S>() == 3);
constexpr int levels = depthOf<S>();

template <> struct Traits<int> {
  static int id() { return 7; }
};
template <> struct Traits<double> {
  static int id();
};
int Traits<double>::id() { return 9; }

int main() {
  S s;
  S row[3];
  row[1].v = 10;
  Holder<S> h{&s};
  User<int> u{nullptr};
  User<double> d{nullptr};
  User<char> c{nullptr};
  int i = 0;
  double x = 1;
  std::printf("%d %d %d %d\n", weigh(&s), h.get(), total(row, 3),
              total(row, 2, 100));
  std::printf("%d %d %d %d %d\n", u.f(), d.f(), c.f(), useTraits(&i),
              useTraits(&x));
  std::printf("%d %d\n", levels, depthOf<Deep>());
  return sizeOf<S>() == int(sizeof(S)) ? 0 : 1;
}

// CHECK:      {{^}}int weigh<S>(::boost::node_proxy const & __y,
// CHECK:      {{^}}::boost::brelm_ptr<S> p);
// CHECK:      {{^}}struct S{{$}}
// CHECK:      {{^}}int weigh<S>(::boost::node_proxy const & __y,
// CHECK:      {{^}}::boost::brelm_ptr<S> p){{$}}
// CHECK-NEXT: {
