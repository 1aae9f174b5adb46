// Converted classes built on class templates: a specialisation as a base
// (written in the list, left implicit, copied and moved by the synthesised
// members, a nested class of one, a CRTP base) and as members
// (constructed, copied and moved member by member, in a vector, with a
// pointer to a converted class).  The class templates are converted too,
// so each of these hands the specialisation the proxy, and a constructor
// taking only the proxy is synthesised for them as for any converted
// class.  Also an aggregate of system code initialised by a braced list
// in a constructor defined outside its class.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

template <class T> struct Box {
  T v;
  Box(T x) : v(x) {}
  T get() const { return v; }
};
template <class T> struct Pair { T a, b; };
template <class T> struct Def {
  T v{};
  int n = 3;
  Def() {}
  Def(T x) : v(x) {}
};
template <class T> struct Ptr {
  T *p = nullptr;
  Ptr() {}
  Ptr(T *q) : p(q) {}
};
template <class T> struct Outer {
  struct Inner {
    T x;
    Inner(T y) : x(y) {}
  };
};
template <class D> struct Counted {
  int made = 1;
};

struct Node {
  int x;
  int *px;
};

// CHECK-LABEL: struct Derived : public Box<int>
// CHECK:       : Box<int>{__y(), 7}
// CHECK:       Derived(Derived const & __o)
// CHECK-NEXT:  : Box<int>{__o}
// CHECK:       Derived(::boost::node_proxy const & __y, Derived const & __o)
// CHECK-NEXT:  : Box<int>{__y(), __o}
// CHECK:       Derived(::boost::node_proxy const & __y, Derived && __o)
// CHECK-NEXT:  : Box<int>{__y(), __o}
struct Derived : Box<int> {
  Derived() : Box<int>(7) {}
  int twice() const { return 2 * get(); }
};

// CHECK-LABEL: struct OutOfLine : public Box<int>
// CHECK:       OutOfLine::OutOfLine(::boost::node_proxy const & __y, int k)
// CHECK-NEXT:  : Box<int>{__y(), k}
// CHECK-NEXT:  , pr{__y(), {__y(), k, k}}
// CHECK-NEXT:  , d{__y()}
// CHECK-NEXT:  , b{__y(), k + 1}
struct OutOfLine : Box<int> {
  Pair<int> pr;
  Def<int> d;
  Box<int> b;
  Ptr<Node> pn;
  OutOfLine(int k);
  OutOfLine(const OutOfLine &o);
};
OutOfLine::OutOfLine(int k) : Box<int>(k), pr{k, k}, d(), b(k + 1) {}
OutOfLine::OutOfLine(const OutOfLine &o)
    : Box<int>(o), pr(o.pr), d(o.d), b(o.b), pn(o.pn) {}

// CHECK-LABEL: struct UsesDef : public Def<int>
// CHECK:       UsesDef(::boost::node_proxy const & __y)    : Def<int>{__y()}
// CHECK-NEXT:  , w(2)
struct UsesDef : Def<int> {
  int w;
  UsesDef() : w(2) {}
};

// CHECK-LABEL: struct WithInner : public Outer<int>::Inner
// CHECK:       : Outer<int>::Inner{__y(), 6}
struct WithInner : Outer<int>::Inner {
  WithInner() : Outer<int>::Inner(6) {}
};

// CHECK-LABEL: struct Crtp : public Counted<Crtp>
// CHECK:       Crtp(::boost::node_proxy const & __y, Crtp const & __o)
// CHECK-NEXT:  : Counted<Crtp>{__y(), __o}
struct Crtp : Counted<Crtp> {
  int k = 5;
  int value() const { return k + made; }
};

struct Holder {
  Box<int> b{4};
  std::vector<Box<int>> bs;
  Pair<int> pr{1, 2};
  Def<int> d;
  Ptr<Node> pn;
  int *q = nullptr;
};

struct HasArr {
  Box<int> bs[2]{Box<int>(1), Box<int>(2)};
  Def<int> ds[2];
};

struct Clock {
  timespec ts;
  Clock(int k);
};
// CHECK-LABEL: Clock::Clock(
// CHECK-NEXT:  : ts{k, 5}
Clock::Clock(int k) : ts{k, 5} {}

int main() {
  Derived d;
  Derived e = d;
  Derived f = std::move(e);
  f = d;
  printf("%d %d %d\n", d.twice(), e.twice(), f.twice());

  Node n{1, nullptr};
  int z = 4;
  n.px = &z;
  OutOfLine a(3);
  a.pn = Ptr<Node>(&n);
  OutOfLine c = a;
  printf("%d %d %d %d %d %d %d %d\n", a.get(), a.pr.a, a.d.n, a.b.get(),
         c.get(), c.pr.b, c.b.get(), *c.pn.p->px);

  UsesDef u;
  UsesDef u2 = u;
  WithInner wi;
  WithInner wi2 = wi;
  Crtp cr;
  Crtp cr2 = cr;
  Crtp cr3 = std::move(cr2);
  printf("%d %d %d %d %d\n", u.n, u2.w, wi2.x, cr.value(), cr3.value());

  Holder h;
  h.bs.push_back(Box<int>(6));
  h.bs.emplace_back(11);
  h.pn = Ptr<Node>(&n);
  h.q = &z;
  Holder hc = h;
  Holder hm = std::move(hc);
  hc = hm;
  printf("%d %d %d %d %d %d %d\n", hm.b.get(), (int)hm.bs.size(),
         hm.bs[1].get(), hm.pr.b, hm.d.n, hm.pn.p->x, *hc.q);

  HasArr arr;
  HasArr arr2 = arr;
  Clock clock(2);
  printf("%d %d %d %d\n", arr2.bs[1].get(), arr2.ds[0].n,
         (int)clock.ts.tv_sec, (int)clock.ts.tv_nsec);
  return 0;
}
