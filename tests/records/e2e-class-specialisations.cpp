// Explicit and partial specialisations of class templates written in the
// source, and CRTP bases with static data: the specialisations are named
// with converted arguments, so that the compiler of the output picks the
// same one as the front end did for the original.
// RUN: %e2e %s
// RUN: env VULTIX_FLATTEN=1 %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s

#include <cstdio>

template <class D> struct Counter {
  static int created;
  static int alive;
  Counter() {
    ++created;
    ++alive;
  }
  Counter(const Counter &) {
    ++created;
    ++alive;
  }
  ~Counter() { --alive; }
};
template <class D> int Counter<D>::created = 0;
template <class D> int Counter<D>::alive = 0;
// CHECK: template <typename  __TTP_0_0> int Counter<__TTP_0_0>::created = 0;
struct Apple : Counter<Apple> {
  int weight = 1;
};
struct Pear : Counter<Pear> {
  const char *name = "pear";
};

template <class T> struct Traits {
  static const char *name() { return "other"; }
  static const int depth = 0;
};
template <> struct Traits<int> {
  static const char *name() { return "int"; }
  static const int depth = 0;
};
template <class T> struct Traits<T *> {
  static const char *name() { return "pointer"; }
  static const int depth = 1 + Traits<T>::depth;
};
// CHECK:      template <>
// CHECK-NEXT: struct Traits<int>
// CHECK:      template <typename  __TTP_0_0> 
// CHECK-NEXT: struct Traits<::boost::brelm_ptr<__TTP_0_0>>

template <class K, class V> struct Pair {
  K key;
  V value;
};
template <> struct Pair<const char *, int> {
  const char *key;
  int value;
  int length() const;
};
int Pair<const char *, int>::length() const {
  int n = 0;
  while (key[n])
    ++n;
  return n;
}
// CHECK:      template <>
// CHECK-NEXT: struct Pair<::boost::brelm_ptr<const char>, int>

template <class T, class U> struct Same {
  static const bool value = false;
};
template <class T> struct Same<T, T> {
  static const bool value = true;
};

int main() {
  {
    Apple a, b;
    Pear p;
    Apple c = a;
    printf("%d %d %d %s\n", Counter<Apple>::created, Counter<Apple>::alive,
           Counter<Pear>::created, p.name);
  }
  printf("alive %d\n", Counter<Apple>::alive);
  printf("%s %s %s %d\n", Traits<int>::name(), Traits<double>::name(),
         Traits<int **>::name(), Traits<int **>::depth);
  Pair<const char *, int> named{"hello", 3};
  Pair<int, int> plain{1, 2};
  printf("%d %d %d\n", named.length(), named.value, plain.key + plain.value);
  printf("%d %d\n", Same<int *, int *>::value, Same<int *, char *>::value);
  return 0;
}
