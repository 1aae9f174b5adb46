// Coroutines: the compiler calls the members of promise types and awaiters
// by name (get_return_object, initial_suspend, final_suspend, return_value,
// return_void, unhandled_exception, await_ready, await_suspend,
// await_resume, ...), so they take no proxy.  A coroutine itself takes none
// either and its blocks open no proxy: its frame outlives the call that
// creates it (here a generator made in one function and resumed in main).
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <coroutine>
#include <cstdio>
#include <exception>

// A generator driven by co_await, an awaiter, and a task that co_returns a
// value: every promise and awaiter member is called by the compiler.
struct Gen {
  struct promise_type {
    int current = 0;
    Gen get_return_object() { return Gen{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    // CHECK:      /* vultix: VULTIX_NO_PROXY (called by the language), VULTIX_CONVERTED_BODY */
    // CHECK-NEXT: Gen get_return_object()
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> h;
  bool next() { h.resume(); return !h.done(); }
  int value() const { return h.promise().current; }
};

struct Publish {
  int v;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Gen::promise_type> h) const noexcept { h.promise().current = v; }
  // CHECK:      void await_suspend(
  // CHECK-NEXT: std::coroutine_handle<Gen::promise_type> h) const noexcept
  void await_resume() const noexcept {}
};

struct Ready {
  int v;
  bool await_ready() const noexcept { return true; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  int await_resume() const noexcept { return v; }
};

struct Task {
  struct promise_type {
    int result = 0;
    Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_value(int v) { result = v; }
    // CHECK:      void return_value(
    // CHECK-NEXT: int v)
    void unhandled_exception() { std::terminate(); }
  };
  std::coroutine_handle<promise_type> h;
};

Gen squares(int n) {
  for (int i = 1; i <= n; ++i)
    co_await Publish{i * i};
}
// CHECK:      /* vultix: VULTIX_NO_PROXY (called by the language), VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-NEXT: Gen squares(
// CHECK-NEXT: int n)
// CHECK-NEXT: {
// CHECK-NEXT:     {
// CHECK-NEXT:         for (int i = 1; i <= n; ++i)
// CHECK-NEXT:             co_await Publish{__y(), i * i};

Task add(int a) {
  int b = co_await Ready{a + 1};
  co_return a + b;
}

Gen make(int n) { return squares(n); }
// CHECK:      Gen make(::boost::node_proxy const & __y,
// CHECK:      return squares(n);

int main() {
  Gen g = make(4);
  int sum = 0;
  while (g.next())
    sum += g.value();
  Task t = add(4);
  printf("%d %d\n", sum, t.h.promise().result);
  g.h.destroy();
  t.h.destroy();
}
