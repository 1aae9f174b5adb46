// Class templates with static data members defined outside the class, a
// member template called with explicit arguments, an explicit
// specialisation of one member, a template template parameter and a CRTP
// base: the specialisations the program uses, with classes written after
// the templates that use them.
// RUN: %e2e %s

#include <cstdio>

template <class T> struct Pool {
  static T *head;
  static int count;
  T *take();
  template <class U> U *as(T *p) const;
  int describe() const;
  struct Stats { int taken = 0; };
  Stats stats;
};
template <class T> T *Pool<T>::head = nullptr;
template <class T> int Pool<T>::count = 0;
template <class T> T *Pool<T>::take() {
  ++stats.taken;
  T *p = head;
  if (p) head = p->next;
  return p;
}
template <class T> template <class U> U *Pool<T>::as(T *p) const { return reinterpret_cast<U *>(p); }
template <class T> int Pool<T>::describe() const { return 1; }
template <> int Pool<int>::describe() const { return 2; }

template <template <class> class C, class T> int takeTwo(C<T> &c) {
  T *a = c.take();
  T *b = c.take();
  return (a ? a->v : 0) + (b ? b->v : 0);
}

template <class D> struct Shape {
  int area() const { return static_cast<const D *>(this)->w * static_cast<const D *>(this)->h; }
};
struct Rect : Shape<Rect> { int w = 2, h = 3; };

struct Cell { int v; Cell *next; };

int main() {
  Cell c2{5, nullptr}, c1{4, &c2};
  Pool<Cell>::head = &c1;
  Pool<Cell> pool;
  Pool<int> ints;
  int t = takeTwo(pool);
  std::printf("%d %d %d %d\n", t, pool.stats.taken, pool.describe(), ints.describe());
  char *raw = pool.as<char>(&c1);
  Cell *back = pool.as<Cell>(&c1);
  std::printf("%d %d %d\n", raw == (char *)&c1, back->v, Rect().area());
  return 0;
}
