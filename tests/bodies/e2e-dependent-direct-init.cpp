// Variables of a dependent type initialised with parentheses (`T v(a);`)
// have an initialiser without a type until instantiation; handing such a
// variable on to a call, a lambda or a return converts and behaves like the
// original.
// RUN: %e2e %s

#include <cstdio>

struct Box {
  Box(int v) : v(v) {}
  Box(int a, int b) : v(a * 10 + b) {}
  int v;
};

int take(Box b) { return b.v; }
int takeRef(const Box &b) { return b.v + 1; }

template <class X> struct Holder {
  template <class T> int passed(int a) {
    T v(a);
    return take(v);
  }
  template <class T> int passedByRef(int a, int b) {
    T v(a, b);
    return takeRef(v);
  }
};

template <class T> int captured(int a) {
  T v(a);
  auto get = [v] { return take(v); };
  return get();
}

template <class T> T returned(int a) {
  T v(a);
  return v;
}

template <class T> int pointed(int a) {
  T v(a);
  T *p = &v;
  return take(*p);
}

int main() {
  Holder<int> h;
  printf("passed %d\n", h.passed<Box>(7));
  printf("passedByRef %d\n", h.passedByRef<Box>(3, 4));
  printf("captured %d\n", captured<Box>(5));
  printf("returned %d\n", returned<Box>(6).v);
  printf("pointed %d\n", pointed<Box>(8));
  printf("int %d\n", returned<int>(9));
  return 0;
}
