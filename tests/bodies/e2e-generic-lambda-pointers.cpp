// Generic lambdas whose parameters are written as pointers to `auto`
// (`auto *`, `const auto *`, `auto **`, packs of them), handed to the
// program's own templates and to std algorithms, which call them with
// converted pointers, and called directly with raw addresses; lambdas with
// `auto &` and `auto &&` parameters beside them.  Called through a
// template's parameter, a generic lambda is called without the proxy, also
// one whose parameters are a bare pack.  In instantiation mode the
// template's specialisation waits for the class that the lambda's body
// uses.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: return f(p);
// CHECK: return f(a...);
// CHECK: auto inc = [](auto p)
// CHECK: auto first = [](auto pp)
// CHECK: auto both = [](auto l, auto const r)
// CHECK: auto any = [](auto... ps)
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

template <class F, class T> int apply(F f, T *p) { return f(p); }
template <class F, class T> int applyRef(F f, T &r) { return f(r); }
template <class F, class... A> auto call(F f, A... a) { return f(a...); }

struct Node { int v; Node *next; };

int main() {
  int x = 4;
  auto inc = [](auto *p) { return *p + 1; };
  auto dbl = [](const auto *p) { return *p * 2; };
  auto add = [](auto &r) { return r += 3; };
  auto ten = [](auto &&r) { return r * 10; };
  printf("%d %d %d\n", apply(inc, &x), apply(dbl, &x), inc(&x));
  printf("%d\n", applyRef(add, x));
  printf("%d\n", ten(x));

  Node c{3, nullptr}, b{2, &c}, a{1, &b};
  auto length = [](auto *n) { int k = 0; for (; n; n = n->next) ++k; return k; };
  auto first = [](auto **pp) { return (*pp)->v; };
  auto both = [](auto *l, const auto *const r) { return l->v + r->v; };
  auto any = [](auto... ps) { return (0 + ... + ps->v); };
  Node *pa = &a;
  printf("%d %d %d %d\n", apply(length, &a), first(&pa),
         call(both, &a, &b), call(any, &a, &b, &c));

  std::function<int(Node *)> hundred = [](auto *n) { return n->v * 100; };
  printf("%d\n", hundred(&c));

  std::vector<Node *> v{&c, &a, &b};
  std::sort(v.begin(), v.end(), [](const auto *l, const auto *r) { return l->v < r->v; });
  std::for_each(v.begin(), v.end(), [](auto *n) { printf("%d ", n->v); });
  std::for_each(v.begin(), v.end(), [](auto &n) { n->v *= 2; });
  std::for_each(v.begin(), v.end(), [](const auto &n) { printf("%d ", n->v); });
  auto it = std::find_if(v.begin(), v.end(), [](const auto *n) { return n->v == 4; });
  printf("%d %d\n", (*it)->v,
         (int)std::count_if(v.begin(), v.end(), [](auto *n) { return n->next != nullptr; }));
}
