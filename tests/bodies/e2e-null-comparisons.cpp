// A null literal compared with a class through its operator (the library's
// smart pointers and std::function, a user class taking std::nullptr_t),
// on either side and through a rewritten comparison, stays "nullptr": the
// operator takes a std::nullptr_t, which the runtime's null object is not.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>
#include <functional>
#include <memory>

struct Maybe {
  int *p;
  bool operator==(std::nullptr_t) const { return p == nullptr; }
};

int main() {
  auto owned = std::make_unique<int>(9);
  std::shared_ptr<int> shared;
  std::function<void()> fn;
  int value = 3;
  Maybe empty{nullptr}, full{&value};
  printf("%d %d %d %d\n", owned == nullptr, nullptr != owned, shared == nullptr, fn != nullptr);
  // CHECK: owned == nullptr, nullptr != owned, shared == nullptr, fn != nullptr
  printf("%d %d %d\n", empty == nullptr, nullptr == full, full != nullptr);
  // CHECK: empty == nullptr, nullptr == full, full != nullptr
  owned = nullptr;
  shared = std::make_shared<int>(4);
  printf("%d %d\n", owned == nullptr, shared != nullptr);
  return 0;
}
