// Class templates of the program derived from class templates of a library
// kept out of the conversion, copied and moved through the generated
// members: the library base gets the object as it is, not the proxy, also
// where no instantiation of the program's template says what the base is
// (a partial specialisation, a member class of a class template).
// RUN: env VULTIX_FILTER1='USER;Inputs/seamlib/;INCLUDE' %e2e %s
#include <cstdio>
#include <utility>
#include <vector>

#include "Inputs/seamlib/boxes.hpp"

template <class T> struct Outer {
  struct Inner : lib::box<T> {
    Inner(T x, int *p) : lib::box<T>(x), p(p) {}
    int *p;
  };
};

template <class T> struct Ref;
template <class T> struct Ref<T *> : lib::box<T> {
  Ref(T x, int *p) : lib::box<T>(x), p(p) {}
  int *p;
};

template <class K> struct Entry : lib::pair_box<K, const char *> {
  int *count = nullptr;
};

template <class T> struct Stack : std::vector<T> {
  int *top = nullptr;
};

template <class T> struct NeverUsed : lib::box<T> {
  int *p = nullptr;
};

void nested() {
  int a = 3;
  Outer<int>::Inner m(2, &a);
  Outer<int>::Inner c = m;
  Outer<int>::Inner d = std::move(m);
  printf("nested: %d %d %d %d\n", c.v, *c.p, d.v, *d.p);
}

void partial() {
  int a = 5;
  Ref<int *> q(4, &a);
  Ref<int *> r = q;
  r.v += 1;
  Ref<int *> s = std::move(r);
  printf("partial: %d %d %d %d\n", q.v, r.v, s.v, *s.p);
}

void primary() {
  int a = 7;
  Entry<int> e;
  e.k = 1;
  e.v = "one";
  e.count = &a;
  Entry<int> f = e;
  Entry<int> g;
  g = f;
  Stack<int> st;
  st.push_back(1);
  st.push_back(2);
  st.top = &st.back();
  Stack<int> copy = st;
  printf("primary: %d %s %d %d %zu %d\n", g.k, g.v, *g.count, copy[1],
         copy.size(), *copy.top);
}

int main() {
  nested();
  partial();
  primary();
}
