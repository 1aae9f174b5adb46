// An ordinary program built on templates: operators and hidden friends of a
// class template, a member template defined outside its class, `T(a, b)` in
// a function template, a class nested in a template with a non-type
// parameter, a dependent base, a variadic fold, enable_if overloads, a
// template template parameter, a singleton registry over a std::map of
// pointers, a constructor template storing a callback, and a function
// template over a pointer to an array.
// RUN: %e2e %s
// RUN: env VULTIX_FLATTEN=1 %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: env VULTIX_FLATTEN=1 %vultix %s -- -std=c++20 | FileCheck %s --check-prefix=FLAT
// A T made from two values takes the constructor the class has, proxy or not.
// CHECK: return ::boost::make<__TTP_0_0>()(__y(), a, b);
// A subscript on a dependent map keeps its operands in order.
// CHECK: ::boost::subscript(__y(), this->items, k) = v;
// A class nested in a template over a type and a value is hoisted as a
// template over both.
// FLAT: template <typename  __TTP_0_0, int __TTP_0_1>
// FLAT-NEXT: struct Ring__Slot__
#include <cstdio>
#include <memory>
#include <functional>
#include <type_traits>
#include <utility>
#include <string>
#include <map>

template <class T> struct Vec2 {
  T x, y;
  Vec2(T a, T b) : x(a), y(b) {}
  Vec2 operator+(const Vec2 &o) const { return Vec2(x + o.x, y + o.y); }
  friend bool operator==(const Vec2 &a, const Vec2 &b) { return a.x == b.x && a.y == b.y; }
  template <class U> Vec2<U> as() const;
};
template <class T> template <class U> Vec2<U> Vec2<T>::as() const { return Vec2<U>(U(x), U(y)); }

template <class T> T make2(int a, int b) { return T(a, b); }

template <class T, int N> struct Ring {
  struct Slot { T v; Slot *next; };
  Slot slots[N];
  Ring() { for (int i = 0; i < N; ++i) slots[i].next = &slots[(i + 1) % N]; }
  Slot *at(int i) { return &slots[i % N]; }
};

template <class Base> struct Logged : Base {
  int calls = 0;
  int run(int v) { ++calls; return this->step(v); }
};
struct Doubler { int step(int v) { return v * 2; } };

template <class... Ts> int countArgs(Ts... ts) { return (0 + ... + (sizeof(ts) > 0 ? 1 : 0)); }
template <class T> typename std::enable_if<std::is_integral<T>::value, int>::type kind(T) { return 1; }
template <class T> typename std::enable_if<!std::is_integral<T>::value, int>::type kind(T) { return 2; }

template <template <class> class C, class T> struct Wrap { C<T> c; };

template <class T> class Registry {
  std::map<std::string, T *> items;
public:
  void add(const std::string &k, T *v) { items[k] = v; }
  T *find(const std::string &k) const { auto it = items.find(k); return it == items.end() ? nullptr : it->second; }
  static Registry &instance() { static Registry r; return r; }
};

template <class T> struct Holder {
  std::unique_ptr<T> p;
  std::function<int(const T &)> f;
  template <class F> Holder(T *raw, F fn) : p(raw), f(fn) {}
  int apply() const { return f(*p); }
};

template <class T> T sumArr(const T *a, int n) { T s = T(); for (int i = 0; i < n; ++i) s += a[i]; return s; }

int main() {
  Vec2<int> a(1, 2), b(3, 4);
  Vec2<int> c = a + b;
  Vec2<double> d = c.as<double>();
  printf("%d %d %.1f %d\n", c.x, c.y, d.y, (int)(a == b));
  Vec2<long> e = make2<Vec2<long>>(5, 6);
  printf("%ld\n", e.x + e.y);
  Ring<int, 3> r; r.at(0)->v = 7; r.at(1)->v = 8; r.at(2)->v = 9;
  printf("ring %d %d\n", r.at(0)->next->v, r.at(2)->next->v);
  Logged<Doubler> l; int ran = l.run(4); printf("logged %d %d\n", ran, l.calls);
  int x = 0; int *px = &x; const char *s = "s";
  printf("args %d kinds %d %d\n", countArgs(1, px, s, 2.0), kind(3), kind(2.5));
  Wrap<Vec2, int> w{Vec2<int>(9, 9)}; printf("wrap %d\n", w.c.x);
  int v1 = 11, v2 = 22;
  Registry<int>::instance().add("a", &v1); Registry<int>::instance().add("b", &v2);
  int *f = Registry<int>::instance().find("b");
  printf("reg %d %d\n", f ? *f : -1, Registry<int>::instance().find("z") == nullptr);
  Holder<int> h(new int(41), [](const int &v) { return v + 1; });
  printf("holder %d\n", h.apply());
  double arr[] = {1.5, 2.5, 3.0};
  printf("sum %.1f %d\n", sumArr(arr, 3), sumArr<int>(nullptr, 0));
}
