// Coroutines: co_yield, co_await and co_return print the operands the
// source wrote, converted like any other expression (not the front end's
// call of yield_value on its hidden promise variable), through a promise
// with and without await_transform, and an operator co_await that hands a
// pointer back, and in a lambda that is a coroutine (its body pushes no
// proxy, since its frame outlives the block that resumes it).  A class with a promise_type is the coroutine's return
// object; its destructor keeps the default exception specification.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <coroutine>
#include <cstdio>
#include <string>

struct Generator {
  struct promise_type {
    std::string current;
    Generator get_return_object() {
      return Generator{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(const std::string &s) {
      current = s;
      return {};
    }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
  explicit Generator(std::coroutine_handle<promise_type> h) : handle(h) {}
  ~Generator() {
    if (handle)
      handle.destroy();
  }
  // CHECK: ~Generator()
  // CHECK-NOT: noexcept
  // CHECK: {
  bool next() {
    handle.resume();
    return !handle.done();
  }
};

Generator words(const char *text, int limit) {
  std::string w;
  int n = 0;
  for (const char *p = text; *p && n < limit; ++p) {
    if (*p != ',') {
      w += *p;
      continue;
    }
    co_yield w;
    ++n;
    w.clear();
  }
  co_yield w + "!";
  co_yield "end";
}
// CHECK: Generator words(
// CHECK:     co_yield w;
// CHECK:     co_yield w + "!";
// CHECK:     co_yield {{.*}}("end");

struct Value {
  int n;
};

struct Ready {
  int v;
  bool await_ready() const noexcept { return true; }
  void await_suspend(std::coroutine_handle<>) noexcept {}
  int await_resume() const noexcept { return v * 10; }
};

struct PointerAwaiter {
  Value *target;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<>) noexcept {
    target->n *= 3;
    return false;
  }
  Value *await_resume() noexcept { return target; }
};

struct Source {
  Value v;
  PointerAwaiter operator co_await() { return PointerAwaiter{&v}; }
};

struct Task {
  struct promise_type {
    int result = 0;
    Value *last = nullptr;
    Task get_return_object() {
      return Task{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_value(int v) { result = v; }
    void unhandled_exception() {}
    // co_await on an int doubles it through a Ready awaiter.
    Ready await_transform(int v) { return Ready{v * 2}; }
    Source &await_transform(Source &s) { return s; }
  };
  std::coroutine_handle<promise_type> handle;
  ~Task() {
    if (handle)
      handle.destroy();
  }
};

Task compute(int x, Source &src) {
  int a = co_await x;
  int b = co_await (a + 3) / 10;
  Value *v = co_await src;
  v->n += b;
  co_return a + b + v->n;
}
// CHECK: Task compute(
// CHECK:     int a = co_await x;
// CHECK:     int b = co_await (a + 3) / 10;
// CHECK:     ::boost::brelm_ptr<Value> v = {{.*}}co_await src
// CHECK:     co_return a + b + v->n;

std::string label(const std::string &s, int i) { return s + std::to_string(i); }

int main() {
  Generator g = words("alpha,beta,gamma,delta", 2);
  while (g.next())
    printf("[%s]", g.handle.promise().current.c_str());
  printf("\n");
  auto repeat = [](std::string s, int n) -> Generator {
    for (int i = 0; i < n; ++i)
      co_yield label(s, i);
  };
  // CHECK:      auto repeat = [](std::string s, int n) -> Generator
  // CHECK-NEXT: {
  // CHECK-NEXT:     {
  // CHECK-NEXT:         ::boost::node_proxy const & __y = ::__y();
  // CHECK-NEXT:         for (int i = 0; i < n; ++i)
  // CHECK-NEXT:             co_yield label(__y(), s, i);
  Generator r1 = repeat("x", 2), r2 = repeat("y", 3);
  while (r2.next()) {
    if (!r1.handle.done() && r1.next())
      printf("<%s>", r1.handle.promise().current.c_str());
    printf("<%s>", r2.handle.promise().current.c_str());
  }
  printf("\n");
  Source src{Value{7}};
  Task t = compute(4, src);
  printf("task %d value %d\n", t.handle.promise().result, src.v.n);
  return 0;
}
