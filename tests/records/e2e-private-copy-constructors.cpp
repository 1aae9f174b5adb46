// Classes that close their copy the way code before C++11 did, with a
// copy constructor (and assignment) declared private and never defined:
// a class holding one as a member, a class deriving from one, a class
// holding one of a class it is a friend of (which may copy it), and a class
// whose member's copy constructor is protected. The classes that hold or
// derive from them have no copy of their own in the original, and get none
// in the output, where the copy would call the private constructor.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// CHECK-LABEL: struct Holder
// CHECK-NOT: Holder(Holder const & __o)
// CHECK: };
#include <cstdio>

class Inner {
public:
  Inner(int v) : v_(v) {}
  int get() const { return v_; }

private:
  Inner(Inner const &);          // no implementation
  void operator=(Inner const &); // no implementation
  int v_;
};

struct Base {
  virtual ~Base() {}
  virtual int run() = 0;
};

struct Holder : Base {
  bool flag_;
  Inner inner_;
  int *seen_;
  Holder(bool f, int v) : flag_(f), inner_(v), seen_(new int(v * 2)) {}
  ~Holder() { delete seen_; }
  int run() override { return flag_ ? inner_.get() + *seen_ : -1; }
};

class NoCopyBase {
protected:
  NoCopyBase() {}

private:
  NoCopyBase(const NoCopyBase &);
  NoCopyBase &operator=(const NoCopyBase &);
};

struct Derived : NoCopyBase {
  int *p;
  Derived() : p(new int(7)) {}
  ~Derived() { delete p; }
};

class Token {
  friend struct Keeper;
  Token(const Token &o) : id(o.id + 100) {}

public:
  explicit Token(int i) : id(i) {}
  int id;
};

struct Keeper {
  Keeper(int id, const char *n) : token(id), name(n) {}
  Token token;
  const char *name;
};

class Guarded {
protected:
  Guarded(const Guarded &) = default;

public:
  Guarded() = default;
  int level = 3;
};

struct Watch {
  Guarded guard;
  int *count;
};

int main() {
  Base *b = new Holder(true, 42);
  std::printf("holder: %d\n", b->run());
  delete b;
  Derived d;
  std::printf("derived: %d\n", *d.p);
  Keeper k(1, "first");
  Keeper copy = k;
  std::printf("keeper: %d %s\n", copy.token.id, copy.name);
  int n = 2;
  Watch w{{}, &n};
  std::printf("watch: %d %d\n", w.guard.level, *w.count);
  return 0;
}
