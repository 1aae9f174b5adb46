// Instantiation mode prints each specialisation before the first code that
// needs it complete, also when that code comes before the class template's
// own definition.
//
// RUN: %e2e %s --modes template,instantiation
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s < %t.cpp

#include <cstdio>

template <class T> struct Box;
template <class T> struct Pair;

// Box<Node> is first used in the body of useBox<Node>, printed after this
// template and before Box is defined.
template <class T> int useBox(int x) {
  Box<T> b;
  b.value.v = x;
  return b.get().v;
}

// first<int> names Box<int>::value_type; Outer<char> names a typedef of
// Box<char>.
template <class T> typename Box<T>::value_type first(T v) {
  typename Box<T>::value_type r = v;
  return r;
}
template <class T> struct Outer {
  typedef typename Box<T>::value_type VT;
  VT x;
};

// Pair<long> is used only as the type of Holder<long>'s member.
template <class T> struct Holder {
  Pair<T> pair;
  int n;
};

template <class T> struct Box {
  typedef T value_type;
  T *p;
  T value;
  Box() : p(nullptr), value() {}
  T get() const { return value; }
};

template <class T> struct Pair {
  T a;
  T *b;
};

struct Node {
  int v;
  Node *next;
};

int main() {
  Outer<char> o;
  o.x = 'a';
  Holder<long> h;
  h.pair.a = 40;
  h.n = 2;
  std::printf("%d %d %c %ld\n", useBox<Node>(7), first(5), o.x, h.pair.a + h.n);
  return 0;
}

// Each specialisation's definition comes before its first use, all of them
// before the primary template they specialise.
// CHECK:      {{^}}struct Box<Node>{{$}}
// CHECK-NEXT: {
// CHECK:      {{^}}int useBox<Node>(::boost::node_proxy const & __y,
// CHECK:      {{^}}struct Box<int>{{$}}
// CHECK-NEXT: {
// CHECK:      {{^}}Box<int>::value_type first<int>(::boost::node_proxy const & __y,
// CHECK:      {{^}}struct Box<char>{{$}}
// CHECK-NEXT: {
// CHECK:      {{^}}struct Outer<char>{{$}}
// CHECK-NEXT: {
// CHECK:      {{^}}struct Pair<long>{{$}}
// CHECK-NEXT: {
// CHECK:      {{^}}struct Holder<long>{{$}}
// CHECK-NEXT: {
// CHECK:      {{^}}struct Box{{$}}
// CHECK-NEXT: {
// CHECK:      {{^}}struct Pair{{$}}
// CHECK-NEXT: {
