// Default member initialisers and braced construction of class templates:
// a member of a class holding a pointer, built with braces from the
// enclosing object; variadic templates with initialised members; class
// templates holding a closure, built with braces from it.
// RUN: %e2e %s

#include <cstdio>

struct Ref {
  int *target;
};

struct Owner {
  int value = 2;
  Ref ref{&value};
  int read() const { return *ref.target; }
};

struct Node;
struct Link {
  Node *to;
};
struct Node {
  int id = 9;
  Link self{this};
};

template <class T> struct Handle {
  T *to;
  int get() const;
};
struct Item {
  int weight = 5;
  Handle<Item> me{this};
};
template <class T> int Handle<T>::get() const { return to->weight; }

template <class... Ts> struct Tuple {
  int size = int(sizeof...(Ts));
  int count() const { return sizeof...(Ts); }
};

Tuple<int, char> *makeTuple() { return new Tuple<int, char>(); }

template <class F> struct Holder {
  F fn;
  int run(int v) { return fn(v); }
};

template <class F> Holder<F> hold(F f) { return Holder<F>{f}; }

int main() {
  Owner o;
  o.value = 7;
  printf("owner %d\n", o.read());
  Node n;
  printf("node %d\n", n.self.to->id);
  Item it;
  printf("item %d\n", it.me.get());

  Tuple<int, char> t;
  Tuple<> none;
  Tuple<double> one{};
  Tuple<int, char> *heap = makeTuple();
  printf("tuple %d %d %d %d %d\n", t.count(), t.size, none.size, one.size,
         heap->size);
  delete heap;

  int k = 3;
  int *pk = &k;
  auto add = [k](int v) { return v + k; };
  auto plain = [](int v) { return v * 2; };
  auto deref = [pk](int v) { return v + *pk; };
  Holder<decltype(add)> h1{add};
  Holder<decltype(plain)> h2{plain};
  Holder<decltype(deref)> h3{deref};
  printf("holders %d %d %d %d\n", h1.run(1), h2.run(2), h3.run(3),
         hold([pk](int v) { return v * *pk; }).run(4));
}
