// Objects of class templates, made by converted code: new-expressions of a
// single object, of fixed and run-time bound arrays, of aggregates and
// placement new; variables copied, built with parentheses and from braced
// lists; temporaries handed to functions, to std::make_unique and to a
// vector; an aggregate whose pointer member points to a converted class.
// The class templates are converted, so their specialisations take the
// proxy like any converted class.  Also C++20's parenthesised
// initialisation of aggregates, of a template and of system code.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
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
template <class T> struct PtrAgg {
  T *p;
  int n;
};

struct Node {
  int x;
  Node *next;
};

int take(Box<int> b) { return b.get(); }
int takeRef(const Box<int> &b) { return b.get(); }

Pair<int> global = {5, 6};

int main() {
  // CHECK-LABEL: int main()
  // CHECK:       ::boost::node<Box<int>>{__y(), 8}
  // CHECK:       ::boost::node<Pair<int>>{__y(), 3, 4}
  Box<int> *b = new Box<int>(8);
  Box<int> *arr = new Box<int>[2]{Box<int>(3), Box<int>(4)};
  Pair<int> *pp = new Pair<int>{3, 4};
  Pair<int> *pz = new Pair<int>();
  Def<int> *d1 = new Def<int>;
  Def<int> *d2 = new Def<int>(9);
  Def<int> *d3 = new Def<int>[2];
  Pair<int> *p1 = new Pair<int>[2]{{1, 2}, {3, 4}};
  int count = 3;
  Def<int> *d4 = new Def<int>[count];
  Pair<int> *p2 = new Pair<int>[count]{{5, 6}};
  alignas(Def<int>) unsigned char buf[sizeof(Def<int>)];
  Def<int> *placed = new (buf) Def<int>(8);
  printf("%d %d %d %d %d %d %d\n", b->get(), arr[1].get(), pp->a + pp->b,
         pz->a + pz->b, d1->n, d2->v, d3[1].n);
  printf("%d %d %d %d\n", p1[1].b, d4[2].n, p2[0].b + p2[1].a, placed->v);
  delete b;
  delete[] arr;
  delete pp;
  delete pz;
  delete d1;
  delete d2;
  delete[] d3;
  delete[] p1;
  delete[] d4;
  delete[] p2;

  // CHECK:       Box<int> b2 = Box<int>{__y(), b3};
  // CHECK:       Pair<int> q = Pair<int>{__y(), 7, 8};
  // CHECK:       Pair<int> r = Pair<int>{__y(), 9, 10};
  // CHECK:       timespec t = timespec(1, 2);
  Box<int> b3(4);
  Box<int> b2 = b3;
  Box<int> b4(b3);
  Pair<int> q = {7, 8};
  Pair<int> r(9, 10);
  Pair<long> s(11);
  timespec t(1, 2);
  Def<int> dz;
  printf("%d %d %d %d %d %d %d %d %d\n", b2.get(), b4.get(), q.a, r.b,
         (int)s.a, (int)s.b, (int)t.tv_nsec, dz.n, global.b);

  int sum = take(Box<int>{5}) + take(Box<int>(6)) + takeRef(Box<int>(1)) +
            takeRef(Box<int>{2});
  std::unique_ptr<Box<int>> u = std::make_unique<Box<int>>(3);
  std::vector<Box<int>> boxes;
  boxes.emplace_back(11);
  boxes.push_back(Box<int>(12));
  std::vector<Def<int>> defs(2);
  defs.emplace_back(4);
  printf("%d %d %d %d %d\n", sum, u->get(), boxes[1].get(), (int)defs.size(),
         defs[2].v);

  Node n{1, nullptr};
  Node m{2, &n};
  PtrAgg<Node> pa = {&m, 2};
  PtrAgg<Node> pb = {pa.p->next, 3};
  Box<Node> bn(n);
  Box<Node> *bnp = new Box<Node>(m);
  Node *np = pa.p;
  printf("%d %d %d %d %d %d\n", pa.p->next->x, pb.p->x, pb.n, bn.get().x,
         bnp->v.next->x, np->x);
  delete bnp;
  // A braced list of a class template specialisation is built in place, with
  // the proxy.
  Pair<int> braced{1, 2};
  // CHECK: Pair<int> braced = Pair<int>{__y(), 1, 2};
  Pair<int> empty{};
  printf("braced %d %d\n", braced.a + braced.b, empty.a + empty.b);
  return 0;
}
