// Everyday code in templates whose callee or member is known only once the
// template is used: a `T *` handed to a `const T *` parameter of another
// function template, `NULL` given to a class template's pointer parameter,
// a union member of a class template written at an index that depends on
// the template, member function templates specialised for types that
// nothing in their signature names, classes that hold a library iterator
// and are copied from their own members, and a static_cast to a template
// parameter that stands for a class built from another type.
// RUN: %e2e %s

#include <cstddef>
#include <cstdio>
#include <map>

template <typename T> void copyOne(const T *from, T *to) { to[0] = from[0]; }
template <typename T> T viaConst(T *p) {
  T q[2] = {};
  copyOne(p, &q[1]);
  const T *c = p;
  copyOne(c, q);
  return q[0] + q[1];
}

template <class T> struct Holder {
  Holder(T *p, int n) : p(p), n(n) {}
  T *p;
  int n;
};
template <class T> int nullHolder() {
  Holder<T> h(NULL, 3);
  Holder<T> *heap = new Holder<T>(NULL, 4);
  int r = h.n + (h.p == NULL) + heap->n + (heap->p == NULL);
  delete heap;
  return r;
}

template <int N> struct Pool {
  enum { COUNT = 32 / N };
  union Item { Item *next; char data[N]; };
  Item items[COUNT];
  void link() {
    for (int i = 0; i < COUNT - 1; ++i)
      items[i].next = &items[i + 1];
    items[COUNT - 1].next = 0;
  }
  int length() const {
    int n = 0;
    for (const Item *at = &items[0]; at; at = at->next)
      ++n;
    return n;
  }
};

struct Value {
  int kind;
  template <typename T> bool is() const;
  template <typename T> T as() const;
};
template <> bool Value::is<bool>() const { return kind == 1; }
template <> bool Value::is<int>() const { return kind == 2; }
template <> int Value::as<int>() const { return kind * 10; }

struct IterBase {
  std::map<int, int>::iterator current;
  bool isNull;
  IterBase() : current(), isNull(true) {}
  explicit IterBase(std::map<int, int>::iterator at) : current(at), isNull(false) {}
  void step() { ++current; }
};
struct Iter : IterBase {
  using Self = Iter;
  Iter() {}
  explicit Iter(std::map<int, int>::iterator at) : IterBase(at) {}
  Self operator++(int) {
    Self before(*this);
    step();
    return before;
  }
  int key() const { return current->first; }
};

enum Kind { none, some };
struct Tagged {
  int *p;
  int k;
  Tagged(Kind x) : p(nullptr), k(x) {}
  bool operator!=(const Tagged &o) const { return k != o.k; }
};
template <typename T, typename U> bool differ(T expected, U actual) {
  return static_cast<U>(expected) != actual;
}
template <typename T> T narrow(double d) { return static_cast<T>(d); }

int main() {
  printf("%d %d %d %d %g\n", differ(some, Tagged(some)), differ(none, Tagged(some)),
         differ(3.7, 3), (int)narrow<Kind>(1.0), narrow<float>(2.5));
  double d = 1.5;
  int i = 4;
  printf("%g %d\n", viaConst(&d), viaConst(&i));
  printf("%d\n", nullHolder<int>());
  Pool<8> pool;
  pool.link();
  printf("%d %d\n", pool.length(), pool.items[3].next == nullptr);
  Value v{2};
  printf("%d %d %d\n", v.is<bool>(), v.is<int>(), v.as<int>());
  std::map<int, int> m{{1, 10}, {2, 20}, {3, 30}};
  Iter it(m.begin());
  Iter old = it++;
  printf("%d %d %d\n", old.key(), it.key(), old.isNull);
  return 0;
}
