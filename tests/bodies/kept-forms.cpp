// Statement forms that have no converted printer of their own are kept,
// not dropped: `if consteval`, a GNU computed goto, and a coroutine's body
// with its co_return.
// RUN: %vultix %s -- -std=c++23 | grep -v -e '^#line' -e '^ *$' | FileCheck %s --match-full-lines
#include <coroutine>

constexpr int pick(int x) {
  if consteval {
    return 1;
  } else {
    return x;
  }
}
// CHECK:        if consteval
// CHECK-NEXT:        {
// CHECK:                return 1;
// CHECK:        else
// CHECK-NEXT:        {
// CHECK:                return x;

int jump(int x) {
  static void *targets[] = {&&first, &&second};
  goto *targets[x];
first:
  return 1;
second:
  return 2;
}
// CHECK:        goto *targets[x];
// CHECK-NEXT:first:
// CHECK-NEXT:        return 1;

struct Task {
  struct promise_type {
    Task get_return_object() { return {}; }
    std::suspend_never initial_suspend() { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void return_value(int) {}
    void unhandled_exception() {}
  };
};
Task produce(int x) { co_return x + 1; }
// A coroutine takes no proxy (its frame outlives the caller's) and its
// blocks open none.
// CHECK:      Task produce(
// CHECK-NEXT: int x)
// CHECK-NEXT: {
// CHECK-NEXT:     {
// CHECK-NEXT:         co_return x + 1;
