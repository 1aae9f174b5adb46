// A class template printed as written is named with its arguments as
// written, so a partial specialisation for pointers is still the one
// chosen: in a variable's type, a construction and a static member call.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: Traits<char *> t = Traits<char *>{};
// CHECK: Traits<int *>::name()
#include <cstdio>
template <class T> struct Traits { static const char *name() { return "generic"; } };
template <class T> struct Traits<T *> { static const char *name() { return "pointer"; } };
int main() { Traits<char *> t; printf("%s %s\n", t.name(), Traits<int *>::name()); }
