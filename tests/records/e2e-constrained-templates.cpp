// C++20 constraints on the program's templates: overloads that differ only
// in their constraints must stay two templates, each with its constraint,
// in both modes. Covered: a requires-clause after the template head
// (negated too), a type constraint (`template <std::integral T>`), a
// trailing requires-clause, a program concept over a pointer question
// called with an array, abbreviated templates (`std::integral auto x`), a
// constrained member function, member templates and a constructor template
// of a class template, and a constrained template called before the
// function it calls is defined.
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

int use_later(int);
template <std::integral T> int early(T t) { return use_later(t); }
int use_later(int x) { return x + 7; }

int main() {
  int v[2] = {3, 4};
  std::printf("a %d %d b %d %d c %d %d\n", a(1), a(1.5), b(2), b(2.5), c(1), c(1.0));
  std::printf("d %d %d e %d %d\n", d(v), d(1), e(1), e(1.0));
  Box<int> bx(5), by(6L, 0);
  std::printf("box %d %d %d %d early %d\n", bx.get(), by.get(), bx.add(1), bx.add(1.0), early(2));
  return 0;
}
