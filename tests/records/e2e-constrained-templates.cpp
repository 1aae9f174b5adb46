// C++20 constraints on the program's templates: overloads that differ only
// in their constraints must stay two templates, each with its constraint,
// in both modes. Covered: a requires-clause after the template head
// (negated too), a type constraint (`template <std::integral T>`), a
// trailing requires-clause, a program concept over a pointer question
// called with an array, abbreviated templates (`std::integral auto x`), a
// constrained member function, member templates and a constructor template
// of a class template, members of a class template defined outside it
// (a constrained member template, a trailing requires-clause), a
// constrained template declared before its definition, and a constrained
// template called before the function it calls is defined; constraints
// that name a pointer type (`std::same_as<T, const char *>`,
// `std::is_same_v<T, const char *>`, `std::convertible_to<const int *>`),
// asked of the smart pointer that T is deduced as after conversion.
// RUN: %e2e %s

#include <concepts>
#include <cstdio>
#include <type_traits>

template <class It> requires std::integral<It> int a(It v) { return v + 1; }
template <class It> requires(!std::integral<It>) int a(It) { return 100; }
template <std::integral T> int b(T v) { return v * 2; }
template <class T> int b(T) { return -2; }
template <class T> int c(T) requires std::integral<T> { return 3; }
template <class T> int c(T) { return -3; }

template <class T> concept Pointer = std::is_pointer_v<T>;
template <Pointer P> int d(P p) { return p[1]; }
template <class T> int d(T) { return -4; }

int e(std::integral auto x) { return x + 5; }
int e(std::floating_point auto) { return -5; }

template <class T> struct Box {
  T v;
  int get() const requires std::integral<T> { return v; }
  template <std::convertible_to<T> U> Box(U u, int) : v(u) {}
  Box(T t) : v(t) {}
  template <class U> requires std::integral<U> int add(U u) const { return v + u; }
  template <class U> requires(!std::integral<U>) int add(U) const { return -6; }
};

namespace lib {
template <class T> struct W {
  T v;
  template <std::integral U> int f(U u) const;
  template <class U> int f(U u) const;
  int g() const requires std::integral<T>;
};
template <class T> template <std::integral U> int W<T>::f(U u) const { return v + u; }
template <class T> template <class U> int W<T>::f(U) const { return -1; }
template <class T> int W<T>::g() const requires std::integral<T> { return v * 3; }
template <class T> int h(T t) requires std::floating_point<T>;
template <class T> int h(T t) requires std::floating_point<T> { return (int)(t * 2); }
} // namespace lib

template <class T> requires std::same_as<T, const char *> int len(T s) {
  int n = 0;
  while (s[n])
    ++n;
  return n;
}
template <class T> int len(T) { return -1; }
template <class T> requires std::is_same_v<T, const char *> int len2(T s) { return len(s) * 10; }
template <std::convertible_to<const int *> P> int val(P p) { return *p; }

int use_later(int);
template <std::integral T> int early(T t) { return use_later(t); }
int use_later(int x) { return x + 7; }

int main() {
  int v[2] = {3, 4};
  std::printf("a %d %d b %d %d c %d %d\n", a(1), a(1.5), b(2), b(2.5), c(1), c(1.0));
  std::printf("d %d %d e %d %d\n", d(v), d(1), e(1), e(1.0));
  Box<int> bx(5), by(6L, 0);
  std::printf("box %d %d %d %d early %d\n", bx.get(), by.get(), bx.add(1), bx.add(1.0), early(2));
  lib::W<int> w{2};
  std::printf("outside %d %d %d %d\n", w.f(3), w.f(1.5), w.g(), lib::h(2.5));
  const char *text = "abcd";
  std::printf("pointer constraints %d %d %d %d\n", len(text), len(3), len2(text), val(&v[1]));
  return 0;
}
