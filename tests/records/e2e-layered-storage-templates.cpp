// A value-or-error type built the way header-only libraries build it: a
// storage template whose partial specialisations hold the alternatives in
// an anonymous union, layers of class templates above it that reach the
// members through `this->` (the base is dependent, and which
// specialisation it is depends on the arguments), constructors chosen by
// empty tag classes, and copies that only some specialisations allow.
// RUN: %e2e %s
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace lib {
struct no_init_t {};
struct in_place_t { in_place_t() = default; };
struct unexpect_t { unexpect_t() = default; };

template <class T, class E, bool = std::is_trivially_destructible<T>::value,
          bool = std::is_trivially_destructible<E>::value>
struct storage {
  constexpr storage() : m_val(), m_has(true) {}
  constexpr storage(no_init_t) : m_none(), m_has(false) {}
  template <class... A>
  storage(in_place_t, A &&...a) : m_val(std::forward<A>(a)...), m_has(true) {}
  template <class... A>
  storage(unexpect_t, A &&...a) : m_err(std::forward<A>(a)...), m_has(false) {}
  ~storage() {
    if (m_has)
      m_val.~T();
    else
      m_err.~E();
  }
  union {
    T m_val;
    E m_err;
    char m_none;
  };
  bool m_has;
};
// Trivial alternatives: the members in another order, so that only their
// names tell them apart.
template <class T, class E> struct storage<T, E, true, true> {
  constexpr storage() : m_val(), m_has(true) {}
  constexpr storage(no_init_t) : m_none(), m_has(false) {}
  template <class... A>
  constexpr storage(in_place_t, A &&...a) : m_val(std::forward<A>(a)...), m_has(true) {}
  template <class... A>
  constexpr storage(unexpect_t, A &&...a) : m_err(std::forward<A>(a)...), m_has(false) {}
  union {
    char m_none;
    E m_err;
    T m_val;
  };
  bool m_has;
};
template <class T, class E> struct storage<T, E, true, false> {
  constexpr storage() : m_val(), m_has(true) {}
  constexpr storage(no_init_t) : m_none(), m_has(false) {}
  template <class... A>
  storage(in_place_t, A &&...a) : m_val(std::forward<A>(a)...), m_has(true) {}
  template <class... A>
  storage(unexpect_t, A &&...a) : m_err(std::forward<A>(a)...), m_has(false) {}
  ~storage() {
    if (!m_has)
      m_err.~E();
  }
  union {
    T m_val;
    E m_err;
    char m_none;
  };
  bool m_has;
};

// The operations reach the alternatives through the dependent base.
template <class T, class E> struct ops : storage<T, E> {
  using storage<T, E>::storage;
  bool has() const { return this->m_has; }
  T &get() { return this->m_val; }
  const T &get() const { return this->m_val; }
  E &err() { return this->m_err; }
  const E &err() const { return this->m_err; }
  template <class... A> void construct(A &&...a) {
    new (std::addressof(this->m_val)) T(std::forward<A>(a)...);
    this->m_has = true;
  }
  template <class... A> void construct_error(A &&...a) {
    new (std::addressof(this->m_err)) E(std::forward<A>(a)...);
    this->m_has = false;
  }
  template <class O> void construct_from(const O &o) {
    if (o.has())
      construct(o.get());
    else
      construct_error(o.err());
  }
};

// Copying: trivially copyable alternatives copy as the storage does, the
// others through the operations.
template <class T, class E,
          bool = std::is_trivially_copy_constructible<T>::value &&
                 std::is_trivially_copy_constructible<E>::value>
struct copy_base : ops<T, E> {
  using ops<T, E>::ops;
};
template <class T, class E> struct copy_base<T, E, false> : ops<T, E> {
  using ops<T, E>::ops;
  copy_base() = default;
  copy_base(const copy_base &o) : ops<T, E>(no_init_t{}) {
    this->construct_from(o);
  }
  copy_base(copy_base &&o) = default;
  copy_base &operator=(const copy_base &) = default;
  copy_base &operator=(copy_base &&) = default;
};
} // namespace lib

template <class T, class E> class result : private lib::copy_base<T, E> {
  using base = lib::copy_base<T, E>;

public:
  result() = default;
  result(T v) : base(lib::in_place_t{}, std::move(v)) {}
  static result fail(E e) { return result(lib::unexpect_t{}, std::move(e)); }
  bool ok() const { return this->has(); }
  T *valptr() { return std::addressof(this->m_val); }
  const T &value() const { return this->m_val; }
  const E &error() const { return this->m_err; }
  void set(T v) { this->m_val = v; }

private:
  result(lib::unexpect_t t, E e) : base(t, std::move(e)) {}
};

struct Node {
  int v;
  Node *next;
};

// Members reached through `this->` in each specialisation of the storage.
static void members_through_dependent_bases() {
  result<int, long> a(4);
  *a.valptr() += 1;
  result<double, int> b(2.5);
  b.set(3.5);
  result<int, std::string> c = result<int, std::string>::fail("bad");
  result<std::string, int> d(std::string("text"));
  std::printf("bases: %d %g %d %s %s %zu\n", a.value(), b.value(), c.ok(),
              c.error().c_str(), d.value().c_str(), d.value().size());
}

// The default constructor is the storage's own one, not the one taking
// the empty tag class.
static void default_construction_beside_tags() {
  result<int, long> a;
  result<std::string, int> b;
  result<Node *, int> c;
  std::printf("defaults: %d %d %d %d %d\n", a.ok(), a.value(), b.ok(),
              (int)b.value().size(), c.ok() && c.value() == nullptr);
}

// Copies of trivial alternatives keep the value, while other
// specialisations of the same storage template cannot be copied as such.
static void copies_per_specialisation() {
  result<int, long> a(7);
  result<int, long> a2 = a;
  result<int, std::string> b(8);
  result<int, std::string> b2 = b;
  result<int, std::string> e = result<int, std::string>::fail("err");
  result<int, std::string> e2 = e;
  Node n{3, nullptr};
  result<Node *, int> p(&n);
  result<Node *, int> p2 = p;
  std::printf("copies: %d %d %d %d %s %d\n", a2.value(), a2.ok(), b2.value(),
              e2.ok(), e2.error().c_str(), p2.value()->v);
}

int main() {
  members_through_dependent_bases();
  default_construction_beside_tags();
  copies_per_specialisation();
  return 0;
}
