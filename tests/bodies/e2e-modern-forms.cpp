// Forms of modern C++ that must print as compilable C++: structured
// bindings of every kind, a class-type non-type template argument, a
// generic closure converted to a function pointer, and a coroutine whose
// return object is built from what get_return_object returns.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <coroutine>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>

struct Point {
  int x, y;
};
std::tuple<int, const char *> make() { return {7, "seven"}; }

struct Scale {
  int factor;
  constexpr Scale(int f) : factor(f) {}
};
template <Scale s> int scaled(int v) { return v * s.factor; }
// CHECK: scaled<Scale{2}>(

struct Task {
  struct promise_type;
  using handle = std::coroutine_handle<promise_type>;
  struct promise_type {
    int result = 0;
    handle get_return_object() { return handle::from_promise(*this); }
    std::suspend_never initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_value(int v) { result = v; }
    void unhandled_exception() {}
  };
  Task(handle h) : h(h) {}
  handle h;
};
Task doubled(int a) { co_return a * 2; }

static auto plusOne = [](auto x) { return x + 1; };

int main() {
  auto [n, s] = make();
  Point pt{3, 4};
  auto [px, py] = pt;
  int pair[2] = {5, 6};
  auto &[a0, a1] = pair;
  std::tuple<int, double> t{3, 4.5};
  auto [c, d] = t;
  auto &[rc, rd] = t;
  rc = 9;
  std::map<std::string, int> m{{"a", 1}, {"b", 2}};
  for (const auto &[k, v] : m)
    printf("%s=%d ", k.c_str(), v);
  auto sum = [c, &px] { return c + px; };
  printf("%d %s %d %d %d %d %d %g %d %d\n", n, s, px, py, a0, a1, c, d,
         std::get<0>(t), sum());

  printf("scaled %d\n", scaled<Scale{2}>(21));

  Task task = doubled(21);
  printf("coroutine %d\n", task.h.promise().result);
  task.h.destroy();

  int (*fp)(int) = plusOne;
  printf("generic %d %g\n", fp(1), plusOne(1.5));
}
