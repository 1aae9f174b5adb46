// User class templates holding pointers, converted like ordinary classes:
// a stack, a linked list with a nested node class (hoisted to namespace
// scope under flattening), defaults written once, members and static data
// defined out of class, a default argument that the out-of-class
// definition must not repeat, and a member class template.
// RUN: %e2e %s
// RUN: env VULTIX_FLATTEN=1 %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: env VULTIX_FLATTEN=1 %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=FLAT

#include <cstdio>
#include <cstring>

template <class T, int N = 3> struct Box;
template <class T, int N> struct Box {
  T *p;
  T items[N];
  int size() const { return N; }
  T *get() const;
  static int made;
};
template <class T, int N> T *Box<T, N>::get() const { return p; }
template <class T, int N> int Box<T, N>::made = 2;
// The default goes into the first head only; the definition repeats none.
// CHECK:      template <typename  __TTP_0_0, int __TTP_0_1 = 3> 
// CHECK-NEXT: struct Box;
// CHECK:      template <typename  __TTP_0_0, int __TTP_0_1> 
// CHECK-NEXT: struct Box
// CHECK:      ::boost::brelm_ptr<__TTP_0_0> p;
// CHECK:      ::boost::brelm_ptr<__TTP_0_0> get(::boost::node_proxy const & __y) const;
// CHECK:      ::boost::brelm_ptr<__TTP_0_0> Box<__TTP_0_0, __TTP_0_1>::get(::boost::node_proxy const & __y) const
// CHECK:      template <typename  __TTP_0_0, int __TTP_0_1> int Box<__TTP_0_0, __TTP_0_1>::made = 2;
// FLAT:       template <typename  __TTP_0_0, int __TTP_0_1> int Box<__TTP_0_0, __TTP_0_1>::made = 2;

template <class T> struct Stack {
  T *data;
  int n = 0, cap;
  explicit Stack(int c) : data(new T[c]), cap(c) {}
  void push(const T &v) { data[n++] = v; }
  T pop() { return data[--n]; }
  bool empty() const { return n == 0; }
};

template <class T> class List {
public:
  struct Node {
    T value;
    Node *next;
    Node(T v, Node *n) : value(v), next(n) {}
  };
  List() : head(nullptr), count(0) {}
  void push(T v);
  T sum() const;
  int size() const { return count; }
  Node *first() const { return head; }

private:
  Node *head;
  int count;
};
template <class T> void List<T>::push(T v) {
  head = new Node(v, head);
  ++count;
}
template <class T> T List<T>::sum() const {
  T s = T();
  for (Node *n = head; n; n = n->next)
    s += n->value;
  return s;
}
// FLAT:      #line 46
// FLAT-NEXT: template <typename __TTP_0_0>
// FLAT-NEXT: struct List__Node__
// FLAT:      using Node = ::List__Node__<__TTP_0_0>;

template <class T> struct poly {
  T c[3];
  void init(const T &v = T(0));
  T eval(T x) const { return c[0] + c[1] * x + c[2] * x * x; }
};
template <class T> void poly<T>::init(const T &v) {
  for (int i = 0; i < 3; ++i)
    c[i] = v + i;
}
// CHECK:     void poly<__TTP_0_0>::init(::boost::node_proxy const & __y, const __TTP_0_0 & v)

template <class T> struct Outer {
  template <class U> struct Inner {
    U u;
    T *t;
    U get() const { return u; }
  };
  T base;
};

int main() {
  int x = 5;
  Box<int> b;
  b.p = &x;
  printf("%d %d %d\n", *b.get(), b.size(), Box<int>::made);

  Stack<const char *> s(4);
  s.push("one");
  s.push("two");
  printf("%s ", s.pop());
  printf("%s ", s.pop());
  printf("%d\n", s.empty());

  List<int> l;
  l.push(1);
  l.push(2);
  l.push(3);
  List<int>::Node *f = l.first();
  printf("%d %d %d %d\n", l.sum(), l.size(), f->value, f->next->value);
  List<const char *> names;
  names.push("a");
  names.push("bc");
  printf("%s %d\n", names.first()->value,
         (int)strlen(names.first()->next->value));

  poly<double> p;
  p.init();
  printf("%.1f ", p.eval(2));
  p.init(1.5);
  printf("%.1f\n", p.eval(1));

  Outer<int> o{4};
  Outer<int>::Inner<char> in{'z', &o.base};
  printf("%c %d\n", in.get(), *in.t);
  return 0;
}
