// Everyday class forms: an explicitly defaulted copy assignment beside a
// user move constructor (the language deletes the implicit one, so the
// defaulted one must stay), and beside a defaulted move assignment; an
// alias of an unnamed struct; a member function template with a default
// template argument (enable_if); a friend function template defined in its
// class; and a global named like a POSIX function.
// RUN: %e2e %s
#include <cstdio>
#include <type_traits>
#include <utility>
#include <vector>

struct Moved {
  int f = 0;
  Moved() = default;
  Moved(Moved &&o) noexcept : f(o.f) { o.f = -1; }
  Moved &operator=(const Moved &) = default;
};

struct Both {
  std::vector<int> v;
  Both() = default;
  Both(const Both &) = default;
  Both(Both &&o) noexcept : v(std::move(o.v)) {}
  Both &operator=(const Both &) = default;
  Both &operator=(Both &&) = default;
};

int defaultedAssignments() {
  Moved a, b;
  b.f = 3;
  a = b;
  Moved c(std::move(b));
  Both x, y;
  y.v.push_back(5);
  x = y;
  Both z;
  z = std::move(y);
  return a.f * 1000 + b.f * 100 + c.f * 10 + int(x.v.size() + z.v.size());
}

using Point = struct { double x, y; };
typedef struct { int a; int b; } Pair;

double unnamedAliases() {
  Point p{1, 2};
  Pair q{3, 4};
  Point r = p;
  r.x += 10;
  return p.x + p.y + q.a * q.b + r.x;
}

struct Counter {
  unsigned long v = 0;
  template <typename T, typename = typename std::enable_if<std::is_integral<T>::value>::type>
  Counter &operator+=(T p) {
    v += p;
    return *this;
  }
  template <class T = int> T scaled(T k = 2) const { return T(v) * k; }
};

unsigned long memberTemplateDefaults() {
  Counter c;
  c += 3;
  c += 4L;
  return c.v * 100 + c.scaled() + c.scaled<long>(3);
}

struct Val {
  int v;
  template <class T> friend int operator+(const Val &a, const T &b) { return a.v + b.v; }
  template <class T> friend bool same(const Val &a, const T &b) { return a.v == b.v; }
};
struct Other { int v; };

int hiddenFriendTemplates() {
  Val a{1}, b{2};
  Other o{1};
  return (a + b) * 10 + (a + o) + 100 * same(a, o) + 1000 * same(a, b);
}

typedef struct L { int k; } *link;
int unlink = 2;

int posixNames() {
  L l{5};
  link p = &l;
  return p->k + unlink;
}

int main() {
  printf("defaultedAssignments %d\n", defaultedAssignments());
  printf("unnamedAliases %g\n", unnamedAliases());
  printf("memberTemplateDefaults %lu\n", memberTemplateDefaults());
  printf("hiddenFriendTemplates %d\n", hiddenFriendTemplates());
  printf("posixNames %d\n", posixNames());
}
