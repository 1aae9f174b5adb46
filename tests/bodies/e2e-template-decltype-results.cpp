// Function templates whose result type is worked out with decltype from a
// call through a callable parameter: at the top of a trailing return type,
// inside a template argument (of a class of the program and of a library
// class), through a member of a class template of the program, and in a
// local declaration of the body.  The callables are lambdas (which take the
// proxy once converted) and a function.
// RUN: %e2e %s

#include <cstdio>
#include <vector>

template <class T> struct Box { T v; };

template <class T> struct Seq {
  T items[4];
  int n = 0;
  const T *begin() const { return items; }
  const T *end() const { return items + n; }
};

template <class F, class T> auto apply(F f, T x) -> decltype(f(x)) {
  return f(x);
}

template <class F, class T> auto boxed(F f, T x) -> Box<decltype(f(x))> {
  return Box<decltype(f(x))>{f(x)};
}

template <class F, class T>
auto mapped(F f, const std::vector<T> &v) -> std::vector<decltype(f(v[0]))> {
  std::vector<decltype(f(v[0]))> out;
  for (const T &x : v)
    out.push_back(f(x));
  return out;
}

template <class F, class T>
auto mappedSeq(F f, const Seq<T> &s) -> Seq<decltype(f(*s.begin()))> {
  Seq<decltype(f(*s.begin()))> out;
  for (const T &x : s)
    out.items[out.n++] = f(x);
  return out;
}

static int twice(int x) { return 2 * x; }

int main() {
  std::printf("%d %d\n", apply([](int x) { return x + 1; }, 4), apply(twice, 4));
  std::printf("%d %d\n", boxed([](int x) { return x * 3; }, 4).v,
              boxed(twice, 5).v);
  std::vector<int> v{1, 2, 3};
  std::vector<double> halves = mapped([](int x) { return x / 2.0; }, v);
  std::printf("%.1f %.1f %d\n", halves[0], halves[2], mapped(twice, v)[1]);
  Seq<int> s;
  s.items[s.n++] = 7;
  s.items[s.n++] = 9;
  Seq<long> longs = mappedSeq([](int x) { return x * 100L; }, s);
  for (long x : longs)
    std::printf("%ld ", x);
  std::printf("%d\n", mappedSeq(twice, s).items[1]);
}
