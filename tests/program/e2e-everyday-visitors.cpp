// Visitors built from lambdas: an overload set of lambdas (a class deriving
// from the closures and using their call operators) visiting std::variant
// alternatives that include pointers, next to a generic lambda in the set,
// a set of plain lambdas only, a set named by a class of its own, a generic
// visitor asking the alternative's type with if constexpr, and a set called
// directly with a pointer of the program; a local class deriving from two
// closure types and building its bases in its constructor; a set in a
// function template; a set writing through the pointer it is given.
// RUN: %e2e %s
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

struct Node {
  int id;
};

// A pointer alternative beside a generic lambda: the pointer's lambda is
// the exact match and must stay chosen.
static void withGenericFallback() {
  std::variant<int, const char *> v = "hi";
  auto o = Overloaded{[](const char *s) { std::printf("str %s\n", s); },
                      [](auto a) { std::printf("other %d\n", (int)a); }};
  std::visit(o, v);
  v = 3;
  std::visit(o, v);
}

// Plain lambdas only, with a pointer, a string and an int; a pointer to a
// class of the program taken by reference; one set visiting two variants.
static void plainSet() {
  Node n{7};
  std::vector<std::variant<int, std::string, Node *>> items;
  items.push_back(1);
  items.push_back(std::string("two"));
  items.push_back(&n);
  std::variant<const char *, double> other = "three";
  int total = 0;
  auto o = Overloaded{
      [&](int i) { total += i; std::printf("int %d\n", i); },
      [&](const std::string &s) { total += (int)s.size(); std::printf("string %s\n", s.c_str()); },
      [&](const char *p) { total += 100; std::printf("chars %s\n", p); },
      [&](Node *const &p) { total += p->id; std::printf("node %d\n", p->id); }};
  for (auto &item : items)
    std::visit(o, item);
  std::visit(o, other);
  other = 2.5;
  std::visit(o, other);
  std::printf("total %d\n", total);
}

// The set chosen by what the visit returns, and a generic lambda for the
// rest that answers with the alternative's type.
static int weigh(const std::variant<int, double, const char *, Node *> &v) {
  return std::visit(Overloaded{[](Node *p) { return p ? 1000 + p->id : -1; },
                               [](const char *s) { return (int)std::string(s).size(); },
                               [](auto x) { return (int)(x * 10); }},
                    v);
}

// A generic visitor that tells the alternatives apart itself.
static void genericVisitor() {
  std::variant<int, const char *> v = "generic";
  auto show = [](auto &&x) {
    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, const char *>)
      std::printf("generic str %s\n", x);
    else
      std::printf("generic int %d\n", (int)x);
  };
  std::visit(show, v);
  v = 4;
  std::visit(show, v);
}

// The set called directly, with a pointer of the program and a literal.
static void calledDirectly() {
  auto o = Overloaded{[](const char *s) { return std::string("chars:") + s; },
                      [](auto x) { return std::string("other:") + std::to_string(x); }};
  const char *p = "direct";
  std::printf("%s %s %s\n", o(p).c_str(), o("lit").c_str(), o(5).c_str());
}

// A class of the program deriving from the closures of two lambdas.
static void namedSet(int argc, char **argv) {
  auto l1 = [](const char *s) { return (int)std::strlen(s); };
  auto l2 = [](int i) { return i * 10; };
  struct Both : decltype(l1), decltype(l2) {
    Both(decltype(l1) a, decltype(l2) b) : decltype(l1)(a), decltype(l2)(b) {}
    using decltype(l1)::operator();
    using decltype(l2)::operator();
  } both(l1, l2);
  char buf[8] = "hello";
  std::printf("both %d %d %d %d\n", both("abc"), both(4),
              both(argc > 5 ? argv[0] : "zz"), both(buf));
}

template <class T> static void showAll(const std::vector<std::variant<T, Node *>> &vs) {
  for (auto &v : vs)
    std::visit(Overloaded{[](Node *p) { std::printf("node %d\n", p->id); },
                          [](auto x) { std::printf("value %d\n", (int)x); }},
               v);
}

static void writesThrough() {
  char buf[8] = "hello";
  std::variant<int, char *> v = buf;
  auto o = Overloaded{[](char *p) { p[0] = 'J'; return 1; }, [](auto) { return 0; }};
  int r = std::visit(o, v);
  std::printf("wrote %d %s\n", r, buf);
}

int main(int argc, char **argv) {
  withGenericFallback();
  plainSet();
  Node n{5};
  std::printf("%d %d %d %d\n", weigh(2), weigh(0.5), weigh("four"), weigh(&n));
  genericVisitor();
  calledDirectly();
  namedSet(argc, argv);
  Node a{1}, b{2};
  std::vector<std::variant<long, Node *>> vs{&a, 5L, &b};
  showAll(vs);
  writesThrough();
}
