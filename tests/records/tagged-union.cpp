// A tagged union: a named union type, a class with an anonymous union
// member whose members are activated by constructors, copies and
// assignments of the class, and a union holding a pointer.
// RUN: %e2e %s
#include <cstdio>

union Number {
  int i;
  float f;
};

struct Value {
  enum Kind { Int, Real, Text, Pair } kind;
  union {
    int i;
    double d;
    const char *s;
    struct {
      int a;
      int b;
    };
  };
  Value(int v) : kind(Int), i(v) {}
  Value(double v) : kind(Real), d(v) {}
  Value(const char *v) : kind(Text), s(v) {}
  Value(int x, int y) : kind(Pair), a(x), b(y) {}
  void print() const {
    switch (kind) {
    case Int: std::printf("int %d\n", i); break;
    case Real: std::printf("real %.2f\n", d); break;
    case Text: std::printf("text %s\n", s); break;
    case Pair: std::printf("pair %d %d\n", a, b); break;
    }
  }
};

int main() {
  Number n;
  n.i = 42;
  std::printf("%d\n", n.i);
  n.f = 1.5f;
  std::printf("%.1f\n", n.f);
  Number m = n;
  std::printf("%.1f\n", m.f);

  Value vs[4] = {Value(7), Value(2.5), Value("hi"), Value(3, 4)};
  for (const Value &v : vs)
    v.print();
  Value copy = vs[2];
  copy.print();
  copy = vs[3];
  copy.print();
  copy = copy;
  copy.print();
  return 0;
}
