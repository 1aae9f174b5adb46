// Idioms of a header-only result-type library, in the user's tree: a
// storage base holding an anonymous union built in place from a forwarded
// pack, layers of bases that inherit its constructors and are named through
// member aliases, defaults of template parameters computed by traits of a
// detail namespace, `bool(B::value)` as a template argument, delegating
// constructors aimed at a constexpr constructor template, and constructor
// templates with an exception specification defined after the class.
// RUN: %e2e %s
#include <cstdio>
#include <string>
#include <type_traits>
#include <utility>

namespace lib {
struct in_place_t { explicit in_place_t() = default; };
static constexpr in_place_t in_place{};
struct unexpect_t { explicit unexpect_t() = default; };
static constexpr unexpect_t unexpect{};

namespace detail {
template <class...> struct all : std::true_type {};
template <class B> struct all<B> : B {};
template <class B, class... Bs>
struct all<B, Bs...> : std::conditional<bool(B::value), all<Bs...>, B>::type {};
template <class T> using copyable = std::is_copy_constructible<T>;

template <class T, class E,
          bool = all<copyable<T>, copyable<E>>::value &&
                 std::is_trivially_destructible<T>::value &&
                 std::is_trivially_destructible<E>::value>
struct storage {
  template <class... A>
  storage(in_place_t, A &&...a) : val(std::forward<A>(a)...), err(), has(true) {}
  template <class... A>
  storage(unexpect_t, A &&...a) : val(), err(std::forward<A>(a)...), has(false) {}
  T val;
  E err;
  bool has;
  static constexpr int kind = 2;
};
// The partial specialisation the trivial types pick: every constructor
// constexpr, the two alternatives in an anonymous union.
template <class T, class E> struct storage<T, E, true> {
  template <class... A>
  constexpr storage(in_place_t, A &&...a) : val(std::forward<A>(a)...), has(true) {}
  template <class... A>
  constexpr storage(unexpect_t, A &&...a) : err(std::forward<A>(a)...), has(false) {}
  union {
    T val;
    E err;
  };
  bool has;
  static constexpr int kind = 1;
};
template <class T, class E> struct ops : storage<T, E> {
  using storage<T, E>::storage;
  bool ok() const { return this->has; }
};
} // namespace detail

template <class E> struct unexpected {
  E e;
};

template <class T, class E> struct result : detail::ops<T, E> {
  using impl = detail::ops<T, E>;
  template <class U = T,
            typename std::enable_if<std::is_constructible<T, U &&>::value>::type * = nullptr>
  result(U &&v) : result(in_place, std::forward<U>(v), 0) {}
  template <class G = E>
  result(unexpected<G> &&u) noexcept(std::is_nothrow_constructible<E, G &&>::value);
  template <class U> result(in_place_t, U &&v, int) : impl(in_place, std::forward<U>(v)) {}
  result(T a, T b) : impl(in_place, a + b) {}
  int kind() const { return impl::kind; }
};
template <class T, class E>
template <class G>
result<T, E>::result(unexpected<G> &&u) noexcept(std::is_nothrow_constructible<E, G &&>::value)
    : impl(unexpect, std::move(u.e)) {}
} // namespace lib

// Delegating constructors aimed at a constexpr constructor template, which
// takes no proxy.
namespace lib {
template <class T> struct opt {
  T v;
  bool has;
  template <class... A>
  constexpr explicit opt(in_place_t, A &&...a) : v(std::forward<A>(a)...), has(true) {}
  template <class U = T> opt(U &&u) : opt(in_place, std::forward<U>(u)) {}
  opt(int a, int b) : opt(in_place, a + b) {}
};
} // namespace lib

struct Node {
  int v;
  Node *next;
};

lib::result<int, long> parse(const char *s) {
  if (*s < '0' || *s > '9')
    return lib::unexpected<long>{*s};
  return *s - '0';
}

lib::result<Node *, std::string> find(Node *head, int v) {
  for (Node *n = head; n; n = n->next)
    if (n->v == v)
      return n;
  return lib::unexpected<std::string>{"missing " + std::to_string(v)};
}

int main() {
  lib::result<int, long> a = parse("7"), b = parse("x"), c(2, 3);
  lib::result<int, long> d = a, e = b;
  lib::result<std::string, int> s(std::string("text")), t = s;
  printf("%d %d %d %ld %d\n", a.ok(), a.val, b.ok(), b.err, c.val);
  printf("%d %d %ld %s\n", d.ok(), d.val, e.err, t.val.c_str());
  printf("%d %d\n", a.kind(), lib::result<std::string, int>(std::string("s")).kind());
  Node n2{2, nullptr}, n1{1, &n2};
  lib::result<Node *, std::string> f = find(&n1, 2), g = find(&n1, 9);
  printf("%d %s %d\n", f.val->v, g.err.c_str(), g.ok());
  lib::opt<int> o1(3), o2(4, 5);
  lib::opt<long> o3(lib::in_place, 8L);
  printf("%d %d %ld %d\n", o1.v, o2.v, o3.v, o1.has);
  printf("%d %d\n", lib::detail::all<std::true_type, std::is_integral<int>>::value,
         lib::detail::all<std::true_type, std::is_integral<double>>::value);
}
