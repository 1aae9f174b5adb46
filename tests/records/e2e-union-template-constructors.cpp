// Constructors of union templates that name a member in their initialiser
// list: the named member is made live by the constructor, and the members it
// leaves out get no initialiser of their own (they live in the lowered
// union, not in the class).  In-class, out-of-line, defaulted and
// constructor templates.
// RUN: %e2e %s
#include <cstdio>
template <class C> union Ref {
  Ref(int i = 0) : index(i) {}
  Ref(const C *n) : name(n) {}
  Ref(const C *n, int);
  int index;
  const C *name;
};
template <class C> Ref<C>::Ref(const C *n, int) : name(n + 1) {}

template <class T> union Slot {
  Slot() = default;
  Slot(T *p) : ptr(p) {}
  template <class U> Slot(U v, long) : value(long(v)) {}
  long value;
  T *ptr = nullptr;
};
struct Node { int x; };

template <class C> int firstOf(const C *s) { Ref<C> r(s); return r.name[0]; }

int main() {
  Ref<char> a(3), b("xy"), c("xy", 0), d;
  printf("%d %c %c %d %c\n", a.index, b.name[0], c.name[0], d.index, firstOf("q"));
  Node n{7};
  Slot<Node> s(&n), t, u(2.5, 0L);
  printf("%d %d %ld\n", s.ptr->x, t.ptr == nullptr, u.value);
  s.value = 9;
  printf("%ld\n", s.value);
}
