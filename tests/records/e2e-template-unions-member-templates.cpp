// Unions in class templates reached from member templates, which every
// specialisation prints from the template's own text: a named union
// member class (a free list of slots), an anonymous union and a named
// union field; and a template constructor that value-initialises or
// constructs union members with no argument or several.
// RUN: %e2e %s
#include <cstdio>

struct P {
  int a, b;
  P(int x, int y) : a(x), b(y) {}
};

template <class T> class Pool {
  union Slot {
    Slot *next;
    T value;
  };
public:
  Pool() : free_(&slots_[0]) {
    slots_[0].next = &slots_[1];
    slots_[1].next = nullptr;
  }
  template <class U> T *take(U u) {
    Slot *s = free_;
    if (!s) return nullptr;
    free_ = s->next;
    s->value = u;
    return &s->value;
  }
  Slot slots_[2];
  Slot *free_;
};

template <class T> struct Box {
  union { T value; char raw[sizeof(T)]; };
  union { P pair; long l; };
  union U2 { T v; long w; } named;
  int *ptr;
  Box() : value(), pair(3, 4), named(), ptr() {}
  template <class U> void set(U u) { value = u; named.v = u + 1; raw[0] = raw[0]; }
  T get() const { return value + named.v + pair.a * 10 + pair.b + (ptr ? 100 : 0); }
};

int main() {
  Pool<int> p;
  int *x = p.take(4);
  int *y = p.take(5L);
  int *z = p.take(6);
  printf("%d %d %s\n", *x, *y, z ? "more" : "empty");
  Pool<double> q;
  printf("%g\n", *q.take(2.5f));
  Box<int> b;
  printf("%d\n", b.get());
  b.set(21);
  Box<double> d;
  d.set(1.25);
  printf("%d %g\n", b.get(), d.get());
}
