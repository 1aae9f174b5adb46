// Calls in templates whose overload, and so the conversion of an argument,
// is chosen anew by each instantiation: a reader's parse taking a string, a
// character range or a stream (from a literal, a stream, a string and a
// character pointer, through a reference, a pointer and a member of a class
// template), a ledger adding an amount that converts from int or a label,
// an overloaded free function taking a string built from a literal
// beside a dependent argument, and one taking a std::function that a
// closure makes, an int or a string. Where an instantiation builds the
// parameter's class from its value, the converted argument is built alike;
// where another overload takes the value as it is, it is passed on.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// CHECK: r.parse(__y(), ::boost::operand<std::string>(__y(), in), out)
// CHECK: l.add(__y(), ::boost::operand<Amount>(__y(), v))
// CHECK: return label(__y(), x, "|");
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

struct Reader {
  int parse(const std::string &doc, int &out) {
    out = (int)doc.size();
    return 1;
  }
  int parse(const char *b, const char *e, int &out) {
    out = (int)(e - b);
    return 2;
  }
  int parse(std::istream &in, int &out) {
    std::string s;
    in >> s;
    out = (int)s.size() * 10;
    return 3;
  }
};

template <typename In> int viaRef(Reader &r, In &&in) {
  int out = 0;
  int k = r.parse(in, out);
  return k * 100 + out;
}
template <typename In> int viaPtr(Reader *r, In in) {
  int out = 0;
  int k = r->parse(in, out);
  return k * 100 + out;
}
template <typename T> struct Box {
  T value;
  int feed(Reader &r) {
    int out = 0;
    return r.parse(value, out) * 100 + out;
  }
};

// A fixture holding its reader in a unique_ptr, a template forwarding to
// another (the value arrives as an lvalue of the runtime's array).
struct Fixture {
  std::unique_ptr<Reader> reader{new Reader()};
  int root = 0;
  template <typename Input> int check(Input &&input) {
    int r = reader->parse(input, root);
    return r * 1000 + root;
  }
  template <typename Input> int twice(Input &&input) { return check(input) + 1; }
};

static void readers() {
  Reader r;
  std::istringstream iss("abc def");
  const char *cs = "seven!!";
  std::printf("readers: %d %d %d %d\n", viaRef(r, "hello"), viaRef(r, iss),
              viaPtr(&r, std::string("four")), viaPtr(&r, cs));
  Box<const char *> b{"boxed"};
  Box<std::string> b2{"str"};
  std::printf("boxes: %d %d\n", b.feed(r), b2.feed(r));
  Fixture f;
  std::istringstream words("several words");
  std::printf("fixture: %d %d %d\n", f.check("hello"), f.twice("hello world"),
              f.check(words));
}

struct Amount {
  int cents;
  Amount(int c) : cents(c) {}
  int *extra = nullptr;
};
struct Ledger {
  int total = 0;
  void add(const Amount &a) { total += a.cents; }
  void add(const char *label) { total += 1000 * (int)std::string(label).size(); }
};
template <typename V> int book(Ledger &l, V v) {
  l.add(v);
  return l.total;
}

static void ledgers() {
  Ledger l;
  int a = book(l, 250);
  int b = book(l, "abc");
  int c = book(l, Amount(5));
  std::printf("ledgers: %d %d %d\n", a, b, c);
}

static std::string label(const std::vector<std::string> &v, const std::string &sep) {
  std::string s;
  for (const std::string &x : v)
    s += x + sep;
  return s;
}
static std::string label(int n, const std::string &sep) {
  return std::to_string(n) + sep;
}
template <typename X> std::string show(X &&x) { return label(x, "|"); }

static void labels() {
  std::vector<std::string> names{"a", "b"};
  std::printf("labels: %s %s\n", show(names).c_str(), show(3).c_str());
}

static int applyTo(const std::function<int(int *)> &f, int *p) { return f(p); }
static int applyTo(int v, int *p) { return v + *p; }
static int applyTo(const std::string &s, int *p) { return (int)s.size() + *p; }
template <typename F> int dispatch(F f) {
  int x = 4;
  return applyTo(f, &x);
}

static void dispatches() {
  auto g = [](int *p) { return *p + 100; };
  std::function<int(int *)> h = g;
  std::printf("dispatches: %d %d %d %d %d\n",
              dispatch([](int *p) { return *p * 3; }), dispatch(5),
              dispatch("abc"), dispatch(g), dispatch(h));
}

int main() {
  readers();
  ledgers();
  labels();
  dispatches();
  return 0;
}
