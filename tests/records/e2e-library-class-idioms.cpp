// Class idioms of template libraries: tag dispatch through a derived tag
// chain in noexcept and decltype operands, a trait class deriving from
// std::true_type through an alias template, a base with a constexpr
// explicit constructor that takes no proxy, and a constructor template
// constrained by a trait of its own namespace, defined out of line, and a
// function template assigning a value to a member that converts it through
// a constructor of the member's class (a JSON value's variant member).
// RUN: %vultix %s -- -std=c++20 -w | FileCheck %s
// RUN: %e2e %s
// CHECK-NOT: {{[{][{][{]}}
// CHECK: noexcept(noexcept(std::declval<const Picker<__TTP_0_0> &>().template
// CHECK: : traits{n}
// CHECK: namespace lib
// CHECK-NEXT: {
// CHECK: lib::Range::Range(::boost::node_proxy const & __y

#include <cstdio>
#include <type_traits>
#include <utility>

template <unsigned N> struct tag : tag<N - 1> {};
template <> struct tag<0> {};

template <class V> struct Picker {
  V bias;
  template <class T> int impl(tag<1>) const noexcept { return 10 + (int)bias; }
  template <class T> int impl(tag<0>) const { return (int)bias; }
  template <class T>
  auto get() const noexcept(noexcept(std::declval<const Picker &>().template impl<T>(tag<2>{})))
      -> decltype(std::declval<const Picker &>().template impl<T>(tag<2>{})) {
    return impl<T>(tag<2>{});
  }
};

template <class T> struct detect { using value_t = std::true_type; };
template <class T> using is_detected = typename detect<T>::value_t;
template <class T> struct has_thing : is_detected<T> {};

struct traits {
  long limit;
  constexpr explicit traits(long l) : limit(l) {}
};
struct buffer : traits {
  int used = 0;
  buffer(long n) : traits(n) {}
};

namespace lib {
template <class T> struct is_count : std::is_integral<T> {};
struct Range {
  long n;
  template <class I, typename std::enable_if<is_count<I>::value, int>::type = 0>
  Range(I a, I b) : n((long)(b - a)) {}
};
} // namespace lib

template <class J> void setValue(J &j, int v) { j.val = v; }
struct Holder {
  struct Val {
    int x;
    Val(int x) : x(x * 2) {}
  };
  Val val{0};
};

int main() {
  Holder holder;
  setValue(holder, 21);
  std::printf("holder %d\n", holder.val.x);
  Picker<int> p{5};
  std::printf("pick %d\n", p.get<char>());
  has_thing<int> h;
  std::printf("detected %d\n", h.value ? 1 : 0);
  buffer b(5);
  std::printf("limit %ld %d\n", b.limit, b.used);
  lib::Range r(3, 10);
  std::printf("range %ld\n", r.n);
  return 0;
}
