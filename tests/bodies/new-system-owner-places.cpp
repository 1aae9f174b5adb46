// A new-expression handed straight to a standard smart pointer is allocated
// without a node wherever it stands: a global's initialiser, a default
// member initialiser (and the constructor list that uses it), a lambda's
// body, behind extra parentheses.  A plain new-expression beside them keeps
// its node.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --input-file=%t.cpp
// RUN: %e2e %s
#include <cstdio>
#include <memory>

struct S {
  int a, b;
  S(int a, int b) : a(a), b(b) {}
};

std::unique_ptr<S> global(new S(1, 2));
// CHECK: std::unique_ptr<S, std::default_delete<S>> global(::boost::new_into_system_owner_use_make_unique<S>(__y(), 1, 2));

struct Holder {
  std::unique_ptr<S> member{new S(3, 4)};
  std::shared_ptr<int> counted = std::shared_ptr<int>(new int(5));
  Holder() {}
};
// CHECK: member = {{.*}}(::boost::new_into_system_owner_use_make_unique<S>(__y(), 3, 4))};
// CHECK: counted = {{.*}}(::boost::new_into_system_owner_use_make_unique<int>(__y(), 5))
// CHECK: : member{::boost::new_into_system_owner_use_make_unique<S>(__y(), 3, 4)}
// CHECK-NEXT: , counted(::boost::new_into_system_owner_use_make_unique<int>(__y(), 5))

int main() {
  Holder h;
  auto lambda = [](int v) {
    std::unique_ptr<S> inner((new S(v, v)));
    return inner->a;
  };
  S *raw = new S(7, 8);
  int sum = raw->a;
  delete raw;
  std::printf("%d %d %d %d %d\n", lambda(3), h.member->b, *h.counted, sum,
              global->a);
  return 0;
}
// CHECK-DAG: inner((::boost::new_into_system_owner_use_make_unique<S>(__y(), v, v)));
// CHECK-DAG: raw = {{.*}}new (__y()) ::boost::node<S>{__y(), 7, 8}
