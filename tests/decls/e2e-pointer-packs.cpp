// Function templates whose parameter packs are pointers (`Ts *...`,
// `const Ts *...`): the pack converts its pattern, so that the template
// and the specialisations instantiation mode prints declare the same
// function, deduced and with explicit arguments, with pointers to a
// class and to scalars, and forwarded to another such template.
// RUN: %e2e %s
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 | FileCheck %s
// CHECK: {{^}}::boost::brelm_ptr<__TTP_0_0>... ps)
#include <cstdio>

struct Cell { int v; Cell *next; };

template <class... Ts> int sumAll(Ts *... ps) { return (0 + ... + *ps); }
template <class... Ts> int firstFields(const Ts *... cs) { return (0 + ... + cs->v); }
template <class... Ts> int forward(Ts *... ps) { return sumAll(ps...) * 10; }
template <class T, class... Ts> int countFrom(T *first, Ts *... rest) {
  return first->v + static_cast<int>(sizeof...(rest));
}

int main() {
  int a = 1, b = 2, c = 3;
  Cell x{4, nullptr}, y{5, &x};
  printf("%d %d %d\n", sumAll(&a, &b, &c), sumAll<int, int>(&a, &c), sumAll());
  printf("%d %d %d\n", firstFields(&x, &y), forward(&a, &b), countFrom(&y, &a, &x));
}
