// Instantiation mode prints every used class template specialisation as an
// explicit one; these programs need its members and its place right:
// - a constructor template of a class nested in a class template;
// - a member function template of such a nested class;
// - a member class template whose member is defined outside the class;
// - a variadic class template whose member template is defined outside the
//   class, also called from a method of the class;
// - a specialisation over a pointer to a class nested in a class (template)
//   written after the template, which holds that specialisation;
// - a conversion to a pointer to pointer (Vec<C *>::operator C **);
// - a class specialisation whose method calls a function template written
//   after both class templates;
// - a forwarding reference bound to a string literal;
// - a lambda's class naming a class template argument written later.
// RUN: %e2e %s

#include <cstdio>

template <class T> struct Outer {
  struct Inner {
    T v;
    template <class U> Inner(U u) : v((T)u * 2) {}
    template <class U> T plus(U u) const { return v + (T)u; }
  };
  Inner in;
  Outer() : in(3.5) {}
};

template <class T> struct Par {
  template <class U> struct In {
    T t;
    U u;
    int sum() const;
  };
};
template <class T> template <class U> int Par<T>::In<U>::sum() const {
  return (int)t + (int)u;
}

template <class... Ts> struct Tup {
  template <class... Us> int count(Us... us) const;
  int twice() const { return count(1, 2) * 2; }
};
template <class... Ts>
template <class... Us>
int Tup<Ts...>::count(Us...) const {
  return (int)sizeof...(Us) * 10 + (int)sizeof...(Ts);
}

template <class T, int N> struct Arr {
  T mem[N];
  int size = 0;
  void push(T t) { mem[size++] = t; }
};
template <int S> struct Pool {
  struct Block { char data[S]; };
  Arr<Block *, 4> blocks;
  void add() { blocks.push(new Block); }
};
struct Plain {
  struct Node { int v = 7; };
  Arr<Node *, 2> nodes;
};

template <class T> struct Vec {
  T d[2];
  operator T *() { return d; }
};
struct C { int v; };
struct Table {
  C *rows[2];
  operator C **() { return rows; }
};

template <class T> struct Box {
  T v;
  int get() { return *helper(*this).p; }
};
template <class T> struct Ref { T *p; };
template <class T> Ref<T> helper(Box<T> &b) { return Ref<T>{&b.v}; }

template <class T> int len(T &&s) { return (int)sizeof(s); }

template <class T> struct size_of { static const int value = sizeof(T); };
template <class T> int run(T &w) {
  auto f = [&](int k) { return w.v + k; };
  return f(1) + (size_of<decltype(f)>::value > 0);
}
template <class T> struct Ser {};
template <class U, template <class> class S> struct Item { U v; };

int nestedCtorTemplates() {
  Outer<int> o;
  return o.in.v * 10 + o.in.plus(1.5);
}

int outOfClassMembers() {
  Par<int>::In<double> in{1, 2.0};
  Tup<int, char> t;
  return in.sum() * 1000 + t.count(1, 2, 3) * 10 + t.twice() % 10;
}

int laterNestedClasses() {
  Pool<16> p;
  p.add();
  p.add();
  Plain plain;
  Plain::Node node;
  plain.nodes.push(&node);
  int result = p.blocks.size * 100 + plain.nodes.mem[0]->v;
  delete p.blocks.mem[0];
  delete p.blocks.mem[1];
  return result;
}

int pointerToPointerConversions() {
  C c{5};
  Vec<C *> w;
  w.d[0] = &c;
  C **i = (C **)w;
  Table table;
  table.rows[1] = &c;
  C **rows = table;
  return (*i)->v * 10 + rows[1]->v;
}

int calledTemplatesAndLiterals() {
  Box<int> b{4};
  Item<int, Ser> it{4};
  return b.get() * 100 + len("0123456789abcdef") + run(it) * 1000;
}

int main() {
  printf("%d\n", nestedCtorTemplates());
  printf("%d\n", outOfClassMembers());
  printf("%d\n", laterNestedClasses());
  printf("%d\n", pointerToPointerConversions());
  printf("%d\n", calledTemplatesAndLiterals());
}
