// A class that declares a move constructor (or move assignment) has no
// implicit copy members: none is synthesised for it either, so containers
// move its objects as the original program did instead of copying them.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>
#include <vector>

static int live = 0;

struct Handle {
  int id;
  explicit Handle(int i) : id(i) { ++live; }
  Handle(Handle &&o) : id(o.id) { o.id = -1; }
  ~Handle() { if (id >= 0) --live; }
};
// CHECK-LABEL: struct Handle
// CHECK-NOT:   Handle const &
// CHECK:       };

struct Slot {
  int value = 0;
  Slot() = default;
  Slot &operator=(Slot &&o) { value = o.value; o.value = 0; return *this; }
};
// CHECK-LABEL: struct Slot
// CHECK-NOT:   Slot const &
// CHECK:       };

int main() {
  std::vector<Handle> handles;
  for (int i = 0; i < 5; ++i)
    handles.emplace_back(i);
  Slot a, b;
  a.value = 4;
  b = static_cast<Slot &&>(a);
  printf("%d %d %d\n", live, a.value, b.value);
}
