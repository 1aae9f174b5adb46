// A partial specialisation for pointers becomes one for converted pointers,
// so it is still the one chosen: in a variable's type, a construction, a
// static member call and a function template's body.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: struct Traits<::boost::brelm_ptr<__TTP_0_0>>
// CHECK: Traits<::boost::brelm_ptr<char>> t = Traits<::boost::brelm_ptr<char>>{__y(), };
// CHECK: Traits<::boost::brelm_ptr<int>>::name(__y())
#include <cstdio>
template <class T> struct Traits { static const char *name() { return "generic"; } };
template <class T> struct Traits<T *> { static const char *name() { return "pointer"; } };
template <class T> const char *nameOf(T) { return Traits<T>::name(); }
int main() { Traits<char *> t; char c = 'x'; char *p = &c; printf("%s %s %s\n", t.name(), nameOf(p), Traits<int *>::name()); }
