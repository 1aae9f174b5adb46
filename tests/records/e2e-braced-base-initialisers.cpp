// Constructors that initialise an aggregate base from a braced list
// (`: Base{a, b}`), written in the class and outside it, in a plain class
// and in class templates used with values and with pointers; and a
// constructor defined outside its class template that initialises every
// base of a pack (`: Bs(b)...`).
// RUN: %e2e %s
#include <cstdio>
#include <string>

struct Pair {
  int x;
  const char *label;
};

struct Inline : Pair {
  int z;
  Inline(int a, const char *b) : Pair{a, b}, z(a * 2) {}
};

struct Outside : Pair {
  int z;
  Outside(int a, const char *b);
};
Outside::Outside(int a, const char *b) : Pair{a + 1, b}, z(a) {}

template <class T> struct Cell {
  T value;
  T *self;
};

template <class T> struct Boxed : Cell<T> {
  Boxed(T t) : Cell<T>{t, nullptr} { this->self = &this->value; }
};

template <class T> struct BoxedOutside : Cell<T> {
  BoxedOutside(T t);
  T get() const { return *this->self; }
};
template <class T> BoxedOutside<T>::BoxedOutside(T t) : Cell<T>{t, nullptr} {
  this->self = &this->value;
}

struct Plain : Cell<int> {
  Plain(int t) : Cell<int>{t, nullptr} {}
};

template <class... Bs> struct Joined : Bs... {
  Joined(Bs... b);
  int total() const { return (0 + ... + Bs::value); }
};
template <class... Bs> Joined<Bs...>::Joined(Bs... b) : Bs(b)... {}

struct One {
  int value;
};
struct Two {
  int value;
};

int main() {
  Inline i(3, "in");
  Outside o(4, "out");
  std::printf("%d %s %d | %d %s %d\n", i.x, i.label, i.z, o.x, o.label, o.z);
  Boxed<int> b(5);
  Boxed<const char *> s("text");
  Boxed<std::string> str(std::string("str"));
  std::printf("%d %s %s %d\n", *b.self, *s.self, str.self->c_str(), b.self == &b.value);
  BoxedOutside<double> d(1.5);
  BoxedOutside<const char *> ds("far");
  std::printf("%.1f %s\n", d.get(), ds.get());
  Plain p(9);
  std::printf("%d %d\n", p.value, p.self == nullptr);
  Joined<One, Two> j(One{1}, Two{20});
  Joined<One> k(One{300});
  Joined<One, Two> copy = j;
  std::printf("%d %d %d\n", j.total(), k.total(), copy.total());
  return 0;
}
