// Function objects of everyday code: an event bus of std::function
// handlers taking pointers (lambdas, a function, a capturing lambda),
// std::sort over raw pointers with a lambda, std::mem_fn and a
// std::function built from a member pointer, a recursive std::function,
// generic lambdas that return generic lambdas (composition, currying)
// called from main and from a function template, and a call through ->*.
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Widget {
  std::string name;
  int size;
  const char *tag() const { return size > 2 ? "big" : "small"; }
  bool bigger(const Widget &o) const { return size > o.size; }
};

using Handler = std::function<void(const Widget *)>;

struct Bus {
  std::map<std::string, std::vector<Handler>> handlers;
  void on(const std::string &ev, Handler h) { handlers[ev].push_back(std::move(h)); }
  void emit(const std::string &ev, const Widget *w) {
    for (auto &h : handlers[ev]) h(w);
  }
};

static int counter = 0;
static void countIt(const Widget *w) { counter += w->size; }

template <class F> static int applyTwice(F f, int x) { return f(f(x)); }

static void higherOrder() {
  auto compose = [](auto g, auto h) { return [=](auto x) { return g(h(x)); }; };
  auto inc = [](int x) { return x + 1; };
  auto dbl = [](int x) { return x * 2; };
  std::printf("compose %d\n", compose(inc, dbl)(5));
  auto add = [](int a) { return [a](int b) { return a + b; }; };
  std::printf("curry %d %d\n", add(3)(4), applyTwice(add(10), 1));
  std::printf("twice %d\n", applyTwice(dbl, 3));
  auto counter = [n = 0]() mutable { return ++n; };
  counter();
  std::printf("counter %d\n", counter());
}

int main() {  std::vector<std::unique_ptr<Widget>> ws;
  ws.push_back(std::make_unique<Widget>(Widget{"a", 3}));
  ws.push_back(std::make_unique<Widget>(Widget{"b", 1}));
  ws.push_back(std::make_unique<Widget>(Widget{"c", 2}));
  Bus bus;
  bus.on("show", [](const Widget *w) { std::printf("show %s %s\n", w->name.c_str(), w->tag()); });
  bus.on("show", countIt);
  int seen = 0;
  bus.on("count", [&seen](const Widget *) { ++seen; });
  for (auto &w : ws) { bus.emit("show", w.get()); bus.emit("count", w.get()); }
  std::printf("counter %d seen %d\n", counter, seen);
  std::vector<Widget *> raw;
  for (auto &w : ws) raw.push_back(w.get());
  std::sort(raw.begin(), raw.end(), [](const Widget *a, const Widget *b) { return a->bigger(*b); });
  for (auto *w : raw) std::printf("%s ", w->name.c_str());
  std::printf("\n");
  auto byTag = std::mem_fn(&Widget::tag);
  std::function<const char *(const Widget &)> f = &Widget::tag;
  std::printf("%s %s\n", byTag(*raw[0]), f(*raw[2]));
  std::function<int(int)> fib = [&](int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); };
  std::printf("fib %d\n", fib(10));
  higherOrder();
  const char *(Widget::*tp)() const = &Widget::tag;
  std::printf("%s\n", (raw[1]->*tp)());
}
