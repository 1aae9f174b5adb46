// Lambdas and functions handed to library code: lambdas in templates passed
// to algorithms (the call resolves only in the instantiations), to a
// std::function parameter of a function template, and functions of the
// program in a braced list of std::function, in a std::function variable
// and in a vector of them; a dependent call of a function template taking
// a pointer to const with a pointer argument.
// RUN: %e2e %s
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

template <std::size_t N> bool allZero(const std::array<int, N> &a) {
  return std::all_of(a.begin(), a.end(), [](int x) { return x == 0; });
}

template <class T> T sumOver(const std::vector<T> &v, T limit) {
  T total{};
  std::for_each(v.begin(), v.end(), [&](const T &x) {
    if (x < limit)
      total += x;
  });
  return total;
}

template <class T> void sortDown(std::vector<T> &v) {
  std::sort(v.begin(), v.end(), [](const T &a, const T &b) { return a > b; });
}

template <class T> void visit(const std::vector<T> &v, std::function<void(T)> f) {
  for (const T &x : v)
    f(x);
}

template <class T> int countVisited(const std::vector<T> &v) {
  int n = 0;
  visit<T>(v, [&n](T x) { n += int(x); });
  return n;
}

int lambdasInTemplates() {
  std::vector<int> v{5, 1, 4};
  sortDown(v);
  return allZero(std::array<int, 2>{0, 0}) + 2 * allZero(std::array<int, 3>{0, 1, 0}) +
         10 * sumOver(v, 5) + 100 * v[0] + 1000 * countVisited(v);
}

static std::size_t len(std::string const &s) { return s.size(); }
static std::size_t twice(std::string const &s) { return 2 * s.size(); }

struct Hashes {
  std::vector<std::function<std::size_t(std::string)>> fs;
  Hashes(std::initializer_list<std::function<std::size_t(std::string)>> l) : fs(l) {}
};

int functionsToStdFunction() {
  Hashes h{len, twice};
  std::function<std::size_t(std::string)> f = len;
  std::vector<std::function<std::size_t(const std::string &)>> v{twice, len};
  return int(h.fs[0]("abc") + 10 * h.fs[1]("ab") + 100 * f("abcd") + 1000 * v[0]("a"));
}

template <class N> int firstValue(const N *p) { return p->v; }
template <class V> struct Cell { V v{}; };
template <class V> struct Stack {
  std::shared_ptr<Cell<V>> top = std::make_shared<Cell<V>>();
  Cell<V> own{};
  int f() const { return firstValue(top.get()) + firstValue(&own); }
};

int constPointerDeduction() {
  Stack<int> s;
  s.top->v = 4;
  s.own.v = 3;
  return s.f();
}

int main() {
  printf("lambdasInTemplates %d\n", lambdasInTemplates());
  printf("functionsToStdFunction %d\n", functionsToStdFunction());
  printf("constPointerDeduction %d\n", constPointerDeduction());
}
