// A library kept out of the conversion by a filter rule calls the program
// back: a hook found through argument-dependent lookup, a member of the
// program's specialisation of a library template that the library
// evaluates at compile time, a specialisation the library builds in a
// constant expression, a lambda deleter of a unique_ptr in a function
// template, an override of a library virtual defined outside its class, a
// library base class template value-initialised by generated constructors.
// RUN: env VULTIX_FILTER1='USER;Inputs/seamlib/;INCLUDE' %e2e %s
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>

#include "Inputs/seamlib/hooks.hpp"

struct Point { int x; };
void to_out(int &o, const Point &p) { o = p.x * 2; }

struct Tag {};
template <> struct fmter<Tag> {
  constexpr const char *parse(const char *s) const { return s + 2; }
};
template <> struct widths<Tag> : base_width {};

template <class T> T *create(int v) {
  int calls = 0;
  auto del = [&](T *p) { ++calls; delete p; };
  std::unique_ptr<T, decltype(del)> p(new T{v}, del);
  return p.release();
}

struct Failure : std::exception {
  const char *what() const noexcept override;
  const char *message = "boom";
};
const char *Failure::what() const noexcept { return message; }

template <typename T> struct Less : std::binary_function<T, T, bool> {
  bool operator()(const T &a, const T &b) const { return a < b; }
};

int main() {
  Point *made = create<Point>(7);
  Less<int> less;
  std::printf("%d %ld %d %d %d\n", serialize(Point{3}), use<Tag>(), width_of<Tag>(),
              made->x, less(1, 2));
  delete made;
  try {
    throw Failure();
  } catch (std::exception &e) {
    std::printf("%s\n", e.what());
  }
}
