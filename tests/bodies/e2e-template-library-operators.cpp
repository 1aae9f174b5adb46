// Library operators applied, in templates, to pointers that the conversion
// turns into smart pointers: std::string's + and == deduce their operand
// types, so a converted pointer must reach them raw, and a string literal
// beside it must stay a literal.  The templates are a CRTP base, a function
// template and a class template member; the pointers come from members of
// the program's classes.
// RUN: %e2e %s

#include <cstdio>
#include <string>

struct Apple {
  const char *tag() const { return "apple"; }
};

template <class Derived> struct Named {
  std::string describe() const {
    return std::string("<") + static_cast<const Derived *>(this)->tag() + ">";
  }
};

struct Pear : Named<Pear> {
  const char *name = "pear";
  const char *tag() const { return name; }
};

template <class T> std::string wrap(const T &t) {
  std::string s = "[" + std::string(t.tag()) + "]" + t.tag();
  s += t.tag();
  return s;
}

template <class T> bool named(const T &t, const std::string &expected) {
  return t.tag() == expected && expected == t.tag();
}

template <class T> struct Labeller {
  const char *prefix;
  std::string label(const T &t) const { return prefix + std::string(":") + t.tag(); }
};

int main() {
  Apple a;
  Pear p;
  std::printf("%s %s\n", p.describe().c_str(), wrap(a).c_str());
  std::printf("%s %d %d\n", wrap(p).c_str(), named(a, "apple"), named(p, "apple"));
  Labeller<Apple> l{"fruit"};
  std::printf("%s\n", l.label(a).c_str());
}
