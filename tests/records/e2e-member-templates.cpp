// Constructor templates (declared in the class with the proxy and their
// defaults, defined after it), member function templates defined out of
// class, member variable templates, and a pool allocator handing out
// pointers into its own array.
// RUN: %e2e %s
// RUN: env VULTIX_FLATTEN=1 %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s

#include <cstdio>

struct Widget {
  int total;
  template <class It, int Scale = 1>
  Widget(It b, It e, int base = 0) : total(base) {
    for (; b != e; ++b)
      total += *b * Scale;
  }
};
// CHECK:      template <typename  __TTP_0_0, int __TTP_0_1 = 1>
// CHECK-NEXT: Widget(::boost::node_proxy const & __y, __TTP_0_0 b, __TTP_0_0 e, int base = 0);
// CHECK:      template <typename  __TTP_0_0, int __TTP_0_1>
// CHECK:      inline Widget::Widget(::boost::node_proxy const & __y, __TTP_0_0 b, __TTP_0_0 e, int base)

template <class T> struct Holder {
  T *p;
  template <class U> Holder(U *u) : p(u) {}
  template <class U> U as() const;
  template <class U> static constexpr U zero = U(0);
};
template <class T> template <class U> U Holder<T>::as() const {
  return U(*p);
}
// CHECK:      #line 28
// CHECK-NEXT: template <typename  __TTP_1_0> 
// CHECK-NEXT: static constexpr __TTP_1_0 zero = __TTP_1_0(0);
// CHECK:      {{^}}template <typename __TTP_0_0>{{$}}
// CHECK-NEXT: {{^}}template <typename __TTP_1_0>{{$}}
// CHECK:      inline Holder<__TTP_0_0>::Holder(::boost::node_proxy const & __y, ::boost::brelm_ptr<__TTP_1_0> u)

struct Shape {
  int sides;
  template <class T> T scaled(T f) const;
};
template <class T> T Shape::scaled(T f) const { return sides * f; }

template <class T, int N> struct Pool {
  T slots[N];
  bool used[N] = {};
  T *alloc() {
    for (int i = 0; i < N; ++i)
      if (!used[i]) {
        used[i] = true;
        return &slots[i];
      }
    return nullptr;
  }
  void release(T *p) { used[p - slots] = false; }
  int inUse() const {
    int n = 0;
    for (int i = 0; i < N; ++i)
      n += used[i];
    return n;
  }
};

int main() {
  int arr[4] = {1, 2, 3, 4};
  Widget w(arr, arr + 4);
  Widget w2(arr, arr + 2, 10);
  printf("%d %d\n", w.total, w2.total);

  double d = 2.5;
  Holder<double> h(&d);
  printf("%d %d %.1f\n", h.as<int>(), Holder<int>::zero<int>, *h.p);

  Shape s{4};
  printf("%.1f\n", s.scaled(1.5));

  Pool<int, 3> pool;
  int *x = pool.alloc();
  int *y = pool.alloc();
  *x = 4;
  *y = 5;
  pool.release(x);
  int *z = pool.alloc();
  int *none = (pool.alloc(), pool.alloc());
  printf("%d %d %d %d\n", pool.inUse(), *y, z == x, none == nullptr);
  return 0;
}
