// The program's hooks into a library kept out of the conversion that
// checks its format strings at compile time: the library reaches the
// program's parse member through a table filled in a constructor's member
// initialisers, and builds the program's specialisation there (its default
// member initialiser included), so both stay usable in constant
// expressions. And pointers taken from a converted array by a range-based
// for loop, and arrays bound to a forwarding reference, handed to a library
// template that deduces from them.
// RUN: env VULTIX_FILTER1='USER;Inputs/seamlib/;INCLUDE' %e2e %s
#include <cstdio>
#include <string>

#include "Inputs/seamlib/checked.hpp"

struct Point {
  int x, y;
};

template <> struct chk::spec<Point> {
  char mode = 'd';
  constexpr const char *parse(const char *s) {
    if (*s == 'd' || *s == 'x')
      mode = *s++;
    return s;
  }
  std::string show(const Point &p) const {
    char buf[32];
    std::snprintf(buf, sizeof buf, mode == 'x' ? "(%x,%x)" : "(%d,%d)", p.x, p.y);
    return buf;
  }
};

template <> struct chk::spec<int> {
  constexpr const char *parse(const char *s) const { return s; }
  std::string show(int v) const { return std::to_string(v); }
};

void formats() {
  Point p{10, 255};
  std::string a = chk::render<Point>("{x}", p);
  std::string b = chk::render<Point, int>("{}", p, 3);
  std::printf("formats: %s %s\n", a.c_str(), b.c_str());
}

void lookups() {
  chk::doc d;
  const char *names[] = {"id", "size", "name"};
  int found = 0;
  for (const char *name : names)
    if (d.has(name))
      ++found;
  for (auto name : names)
    std::printf("%s:%d ", name, (int)d.has(name));
  char key[8] = "name";
  const char fixed[] = "size";
  std::printf("lookups: %d %d %d\n", found, (int)d.has(key), (int)d.has(fixed));
}

int main() {
  formats();
  lookups();
}
