// Class templates used with classes the source defines after them, and
// hidden friends of class templates called from their members: in
// instantiation mode the specialisations follow the classes they hold.
// RUN: %e2e %s

#include <cstdio>
#include <vector>

template <class T> struct Stack {
  std::vector<T> items;
  void push(T t) { items.push_back(t); }
  int size() const { return int(items.size()); }
};

template <class T> struct Slot {
  T held;
  int set(T t) { held = t; return held.weight(); }
};

template <class K, class V> struct Entry {
  K key;
  V value;
  int sum() const { return key.id + value.weight(); }
};

struct Obj {
  int v;
  int weight() const { return v * 2; }
};

struct Tag {
  int id;
};

template <class T> struct Box {
  T v;
  int twice() { return scale(this) * 2; }
  friend int scale(Box *b) { return int(b->v); }
};

template <class T> struct Pair;
template <class T> int first(Pair<T> *p);
template <class T> struct Pair {
  T a, b;
  int total() { return first(this) + other(this); }
  friend int other(Pair *p) { return int(p->b); }
};
template <class T> int first(Pair<T> *p) { return int(p->a); }

int main() {
  Stack<Obj> s;
  s.push(Obj{4});
  s.push(Obj{5});
  Slot<Obj> slot{};
  int w = slot.set(Obj{3});
  Entry<Tag, Obj> e{Tag{1}, Obj{2}};
  printf("%d %d %d %d\n", s.size(), s.items[1].v, w, e.sum());
  Box<int> b{5};
  Box<double> d{1.5};
  Pair<int> p{3, 4};
  printf("%d %d %d\n", b.twice(), d.twice(), p.total());
}
