// Class templates whose bases are a pack expansion: the overloaded visitor
// of std::visit with its deduction guide (also built inside a function
// template, and from closures that capture), a variadic mixin built from
// its bases' values (`: Bs(b)...`), the empty pack, bases of a pack that
// hold converted pointers and are copied and assigned through the
// generated special members, an aggregate with a plain base, a pack of
// specialisations and a field, a pack of specialisations over pointers
// named by `using Slot<Ts>::set...;`, a class over a pack with defaulted
// copy members, and constructors inherited from a template parameter and
// from a pack (`using Bs::Bs...;`).
// RUN: %e2e %s
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

static void visitor() {
  std::vector<std::variant<int, double, std::string>> values{1, 2.5, std::string("three")};
  for (const auto &v : values)
    std::visit(Overloaded{[](int i) { std::printf("int %d\n", i); },
                          [](double d) { std::printf("double %.1f\n", d); },
                          [](const std::string &s) { std::printf("string %s\n", s.c_str()); }},
               v);
}

struct Circle {
  double r;
};
struct Rect {
  double w, h;
  const char *name;
};

// Closures that capture have no default constructor: the visitor is built
// from them only.
static void capturingVisitor() {
  int circles = 0;
  const char *last = "none";
  std::vector<std::variant<Circle, Rect>> shapes{Circle{1}, Rect{2, 3, "r1"}, Circle{2}};
  auto counter = Overloaded{[&circles](const Circle &) { ++circles; },
                            [&last](const Rect &r) { last = r.name; }};
  for (const auto &s : shapes)
    std::visit(counter, s);
  std::printf("%d %s\n", circles, last);
  int *seen = &circles;
  auto area = Overloaded{[seen](const Circle &c) { ++*seen; return 3 * c.r * c.r; },
                         [](const Rect &r) { return r.w * r.h; }};
  double total = 0;
  for (const auto &s : shapes)
    total += std::visit(area, s);
  auto copy = area;
  total += std::visit(copy, shapes[0]);
  std::printf("%.1f %d\n", total, circles);
}

template <class V> static std::string describe(const V &v) {
  return std::visit(Overloaded{[](int i) { return "int " + std::to_string(i); },
                               [](const std::string &s) { return "text " + s; },
                               [](auto other) { return "other " + std::to_string(sizeof(other)); }},
                    v);
}

static void visitorInTemplate() {
  std::variant<int, std::string, double> v = 3;
  std::printf("%s\n", describe(v).c_str());
  v = std::string("abc");
  std::printf("%s\n", describe(v).c_str());
  v = 2.0;
  std::printf("%s\n", describe(v).c_str());
}

struct Named {
  const char *name = "named";
  const char *who() const { return name; }
};
struct Counted {
  int count = 0;
  int bump() { return ++count; }
};

template <class... Bs> struct Mixin : Bs... {
  Mixin(Bs... b) : Bs(b)... {}
};

static void mixins() {
  Mixin<Named, Counted> m(Named{"widget"}, Counted{4});
  m.bump();
  std::printf("%s %d\n", m.who(), m.bump());
  Mixin<Counted> one(Counted{1});
  Mixin<Counted> two = one;
  two.bump();
  std::printf("%d %d\n", one.count, two.count);
  Mixin<> empty;
  Mixin<> other = empty;
  (void)other;
  std::printf("empty %zu\n", sizeof(empty));
}

struct Holder {
  int *p;
  int get() const { return *p; }
};
struct Letters {
  char *c;
  char first() const { return c[0]; }
};

template <class... Bs> struct Bundle : Bs... {
  Bundle(const Bs &...b) : Bs(b)... {}
};

template <class... Ps> struct Links : Ps... {
  int total() const { return (0 + ... + *Ps::p); }
};

static void pointerBases() {
  int x = 7;
  char text[] = "hello";
  Bundle<Holder, Letters> b(Holder{&x}, Letters{text});
  Bundle<Holder, Letters> c = b;
  x = 9;
  text[0] = 'j';
  std::printf("%d %c\n", c.get(), c.first());
  int y = 1;
  char other[] = "zz";
  Bundle<Holder, Letters> d(Holder{&y}, Letters{other});
  d = c;
  std::printf("%d %c\n", d.get(), d.first());
  Links<Holder> l{{&y}};
  Links<Holder> m = l;
  y = 30;
  std::printf("%d\n", m.total());
}

struct Base {
  int id = 1;
};
template <class T> struct Wrap {
  T value{};
  T get() const { return value; }
};
template <class... Ts> struct Tagged : Base, Wrap<Ts>... {
  int n = 0;
  int sum() const { return id + n + (0 + ... + int(Wrap<Ts>::get())); }
};

static void aggregates() {
  Tagged<int, char> t{{5}, {7}, {'\x02'}, 11};
  std::printf("%d\n", t.sum());
  Tagged<> none{};
  none.n = 3;
  std::printf("%d\n", none.sum());
  Tagged<long> copy = Tagged<long>{{1}, {2L}, 3};
  copy = Tagged<long>{{4}, {5L}, 6};
  std::printf("%d\n", copy.sum());
}

template <class T> struct Slot {
  T value{};
  void set(T v) { value = v; }
};
template <class... Ts> struct Slots : Slot<Ts>... {
  using Slot<Ts>::set...;
  template <class T> T read() const { return Slot<T>::value; }
};

template <class... Ts> struct Defaulted : Ts... {
  Defaulted() = default;
  Defaulted(const Defaulted &) = default;
  Defaulted &operator=(const Defaulted &) = default;
};
struct At {
  int *at = nullptr;
};
struct Tag {
  const char *tag = "tag";
};

static void specialisationPacks() {
  int x = 5;
  Slots<int *, const char *> s;
  s.set(&x);
  s.set("str");
  std::printf("%d %s\n", *s.read<int *>(), s.read<const char *>());
  Defaulted<At, Tag> d;
  d.at = &x;
  Defaulted<At, Tag> e = d;
  Defaulted<At, Tag> f;
  f = e;
  x = 8;
  Defaulted<> none;
  none = Defaulted<>();
  std::printf("%d %s\n", *f.at, f.tag);
}

struct FromInt {
  int v;
  FromInt(int x) : v(x) {}
  FromInt() : v(0) {}
};
struct FromText {
  std::string s;
  FromText(const char *t) : s(t) {}
  FromText() = default;
};

template <class T> struct Logged : T {
  using T::T;
  int logged = 0;
};

template <class... Ts> struct Either : Ts... {
  using Ts::Ts...;
};

static void inheritedConstructors() {
  Logged<FromInt> a(42);
  Logged<FromText> b("text");
  std::printf("%d %s %d\n", a.v, b.s.c_str(), a.logged + b.logged);
  Either<FromInt> c(5);
  Either<FromText> d("more");
  std::printf("%d %s\n", c.v, d.s.c_str());
}

int main() {
  visitor();
  capturingVisitor();
  visitorInTemplate();
  mixins();
  pointerBases();
  aggregates();
  specialisationPacks();
  inheritedConstructors();
  return 0;
}
