// Idioms of header-only template libraries in the user's own code: alias
// templates over decltype (detection), trailing return types that call a
// member through std::declval, expression SFINAE choosing an overload,
// enable_if_t aliases in partial specialisation arguments, and template
// template parameters whose defaults sit on the first declaration; a
// static member whose value is `decltype(test<T>(0))::value` over member
// function templates declared before it (it stays after them, and the
// call in its decltype takes the proxy as the functions do). The
// operands of decltype stay unevaluated: no forwarding lambda appears in a
// signature or an alias.
// RUN: %vultix %s -- -std=c++20 -w | FileCheck %s
// RUN: %e2e %s
// CHECK-NOT: decltype(::boost::proxy_call
// CHECK: using size_type_of = decltype(std::declval<__TTP_0_0 &>().size());
// CHECK: -> decltype(std::declval<const Table<__TTP_0_0> &>().template
// CHECK-SAME: lookup<__TTP_1_0>(__y(), 0))
// CHECK: template <typename __TTP_0_0 = int, template <typename...> class __TTP_0_1 = std::vector>

#include <cstdio>
#include <list>
#include <sstream>
#include <type_traits>
#include <utility>
#include <vector>

// Detection through an alias of decltype.
template <class...> using void_t = void;
template <class T> using size_type_of = decltype(std::declval<T &>().size());
template <class T, class = void> struct has_size : std::false_type {};
template <class T> struct has_size<T, void_t<size_type_of<T>>> : std::true_type {};

struct Bag {
  int n = 3;
  int size() { return n; }
};
struct Stone {};

template <class T> int sizeOr(T &t, int fallback) {
  if constexpr (has_size<T>::value)
    return (int)t.size();
  else
    return fallback;
}

// A trailing return type calling a member template of the class itself.
template <class V> struct Table {
  V base;
  template <class K> int lookup(int k) const { return (int)base + k + (int)sizeof(K); }
  template <class K>
  auto get(int k) const -> decltype(std::declval<const Table &>().template lookup<K>(0)) {
    return lookup<K>(k);
  }
};

// Expression SFINAE choosing between overloads.
struct Pusher {
  std::vector<int> items;
  void push_back(int v) { items.push_back(v * 10); }
};
struct Sealed {
  int items[1] = {0};
};
template <class C> auto append(C &c, int v, int) -> decltype(c.push_back(v), 1) {
  c.push_back(v);
  return 1;
}
template <class C> int append(C &, int, long) { return 0; }

// An alias template in a partial specialisation's arguments.
template <bool B, class T = void> using enable_if_t = typename std::enable_if<B, T>::type;
template <class T, class E = void> struct kind { static const int value = 0; };
template <class T> struct kind<T, enable_if_t<std::is_integral<T>::value>> { static const int value = 1; };
template <class T> struct kind<T, enable_if_t<std::is_floating_point<T>::value>> { static const int value = 2; };

// Defaults of a template template parameter on the first declaration.
template <class T = int, template <class...> class C = std::vector> struct Stack;
template <class T, template <class...> class C> struct Stack {
  C<T> c;
  void push(T v) { c.push_back(v); }
  int depth() const { return (int)c.size(); }
};

template <typename S, typename T> struct is_streamable {
  template <typename SS, typename TT>
  static auto test(int)
      -> decltype(std::declval<SS &>() << std::declval<TT>(), std::true_type());
  template <typename, typename> static auto test(...) -> std::false_type;
  static const bool value = decltype(test<S, T>(0))::value;
};

int main() {
  std::printf("streamable %d %d %d\n",
              int(is_streamable<std::stringstream, int>::value),
              int(is_streamable<std::stringstream, Bag>::value),
              int(is_streamable<std::stringstream, const char *>::value));
  Bag bag;
  Stone stone;
  std::vector<int> three(3);
  std::printf("sizes %d %d %d\n", sizeOr(bag, -1), sizeOr(stone, -1), sizeOr(three, -1));

  Table<int> table{5};
  std::printf("table %d %d\n", table.get<char>(2), table.get<double>(1));

  Pusher pusher;
  Sealed sealed;
  int a = append(pusher, 4, 0), b = append(sealed, 7, 0);
  std::printf("append %d %d %d %d\n", a, b, pusher.items[0], sealed.items[0]);

  std::printf("kinds %d %d %d\n", kind<int>::value, kind<double>::value, kind<Bag>::value);

  Stack<> s;
  s.push(1);
  s.push(2);
  Stack<long, std::list> l;
  l.push(3);
  std::printf("stacks %d %d\n", s.depth(), l.depth());
  return 0;
}
