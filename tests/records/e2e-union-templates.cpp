// Union templates: braced lists choosing a member, value-initialisation,
// reads and stores of members from ordinary code, from function templates,
// through pointers, as members of classes and class templates, and a union
// nested in a class template.
// RUN: %e2e %s
#include <cstdio>
template <class T> union U { T v; char bytes[sizeof(T)]; };
template <class T> union P { long n; T p; };
struct Node { int x; };
struct Pt { int x, y; };
template <class T> struct S {
  union V { T a; long b; } w;
  T get() { return w.a; }
  void set(T x) { w.a = x; }
};
template <class T> struct H {
  U<T> u;
  void set(T x) { u.v = x; }
  T get() const { return this->u.v; }
};
struct Holder { U<int> u; int n; };

int dirty() {
  volatile int junk[64];
  for (int i = 0; i < 64; ++i)
    junk[i] = 77 + i;
  return junk[3];
}
template <class T> T roundTrip(T x) { U<T> u = {x}; u.v = x; U<T> c = u; return c.v; }
template <class T> T zeroT() { U<T> e{}; return e.v; }
// Storing into a member that was not active makes it active: the copy then
// carries the stored pointer.
template <class T> int store(T q) { P<T> u = {0}; u.p = q; P<T> c = u; return c.p->x; }
template <class T> int storeThrough(T q) { P<T> u = {0}; P<T> *w = &u; w->p = q; P<T> c = *w; return c.p->x; }

int main() {
  Node node{42};
  U<int> a = {5};
  U<int> b{6};
  a.v += 3;
  U<int> *pa = &a;
  pa->v *= 2;
  U<Node *> np = {nullptr};
  U<Node *> nq = {&node};
  U<short> d = {.bytes = {1, 0}};
  dirty();
  U<int> e{};
  U<int> f = {};
  U<Pt> pt{};
  Holder h{{7}, 1};
  h.u.v += 1;
  S<int> s{};
  s.set(5);
  s.w.b = 3;
  s.w.a = 8;
  H<double> hd;
  hd.set(2.5);
  H<int> hz{};
  printf("%d %d %d %d %d %d\n", a.v, b.v, np.v == nullptr, nq.v->x, d.bytes[0], d.bytes[1]);
  printf("%d %d %d %d\n", e.v, f.v, pt.v.x + pt.v.y, zeroT<int>());
  printf("%d %d %d %g %d\n", h.u.v, h.n, s.get(), hd.get(), hz.get());
  printf("%d %g %d %d\n", roundTrip(6), roundTrip(1.5), store(&node), storeThrough(&node));
}
