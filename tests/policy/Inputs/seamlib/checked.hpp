// A library kept out of the conversion in the manner of a formatting
// library and a document library: a format string class whose consteval
// constructor runs a checker, which fills a table of parse callbacks in its
// member initialisers; each callback builds the program's specialisation
// of `spec` and calls its parse member at compile time. And a document
// whose lookup takes any character pointer through a forwarding reference.
#pragma once
#include <cstring>
#include <string>
#include <type_traits>

namespace chk {
template <class T> struct spec;

template <class T> constexpr const char *parse_one(const char *s) {
  auto f = spec<T>();
  return f.parse(s);
}

template <class... A> struct checker {
  using fn = const char *(*)(const char *);
  fn table[sizeof...(A) + 1];
  constexpr checker() : table{&parse_one<A>..., nullptr} {}
  constexpr void run(const char *s) const {
    for (int i = 0; table[i]; ++i)
      if (*table[i](s) != '}')
        throw "bad format";
  }
};

template <class... A> struct fstring {
  const char *text;
  template <unsigned N> consteval fstring(const char (&s)[N]) : text(s) {
    checker<A...>().run(s + 1);
  }
};

template <class... A>
std::string render(fstring<std::type_identity_t<A>...> f, const A &...a) {
  std::string out = f.text;
  ((out += spec<A>().show(a)), ...);
  return out;
}

struct doc {
  const char *keys[3] = {"id", "name", nullptr};
  template <class K, std::enable_if_t<std::is_pointer_v<std::decay_t<K>>, int> = 0>
  bool has(K &&key) const {
    for (const char *const *k = keys; *k; ++k)
      if (!std::strcmp(*k, key))
        return true;
    return false;
  }
};
} // namespace chk
