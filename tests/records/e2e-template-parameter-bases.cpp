// Classes deriving from a template parameter that stands for a library class
// in one instantiation and for a class of the program in another: the
// constructors synthesised for them build the base the way each
// instantiation needs.  A local class of a function template is built with
// its function, all its members at once: its constructors must suit every
// instantiation, and it gets no default constructor where the base has none.
// RUN: %e2e %s
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

struct Counter {
  int *p;
  Counter(int *q) : p(q) {}
  int size() const { return *p; }
};

// The accessor idiom: reach a protected member of a library class.
template <class It> typename It::container_type &containerOf(It it) {
  struct accessor : It {
    accessor(It b) : It(b) {}
    using It::container;
  };
  return *accessor(it).container;
}

template <class B> int localCopies(B b) {
  struct L : B {
    L(B x) : B(x) {}
    int n = 2;
  };
  L l(b), m = l;
  L moved = static_cast<L &&>(m);
  return moved.n * 10 + (int)moved.size();
}

template <class T> struct Box {
  T v;
  int viaLocal() const {
    struct In : T {
      In(const T &t) : T(t) {}
    };
    In i(v), j = i;
    return (int)j.size();
  }
};

template <class B> struct Mixin : B {
  int extra = 1;
  Mixin(const B &b) : B(b) {}
  Mixin() = default;
};

struct Shape {
  virtual ~Shape() {}
  virtual int sides() const = 0;
};
template <class B> struct Square : B {
  int sides() const override { return 4; }
};

int main() {
  std::vector<int> v;
  containerOf(std::back_inserter(v)).push_back(1);
  printf("%zu\n", v.size());

  int k = 5;
  printf("%d %d\n", localCopies(std::string("abc")), localCopies(Counter(&k)));

  Box<std::string> bs{"abcd"};
  Box<Counter> bc{Counter(&k)};
  printf("%d %d\n", bs.viaLocal(), bc.viaLocal());

  Mixin<std::string> ms, mt(std::string("xy"));
  Counter ck(&k);
  Mixin<Counter> mc(ck), md = mc;
  ms = mt;
  printf("%zu %d %d %d\n", ms.size(), mt.extra, md.size(), md.extra);

  Square<Shape> sq, sr = sq;
  const Shape &shape = sr;
  printf("%d\n", shape.sides());
}
