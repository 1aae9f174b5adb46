// Member functions handed to the library as member pointers (std::mem_fn,
// std::invoke, std::bind) beside member pointers the program declares to
// the same functions and to others of the same type; a derived class's
// member pointer holding a base's member; a member pointer captured by a
// lambda that std::sort calls; a member pointer passed to a function of the
// program; a class template's member; and members of another type that the
// library never sees, called through a member pointer as well; a static
// table and a std::map of member pointers whose type one member handed to
// std::mem_fn shares; a function template sorting by a data member.
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct C {
  int v;
  int twice() const { return v * 2; }
  int plus100() const { return v + 100; }
  int negated() const { return -v; }
  int add(int k) const { return v + k; }
  const char *name(int i) const { return i % 2 ? "odd" : "even"; }
  int *slot() { return &v; }
};

struct D : C {
  int w = 5;
};

template <class T> struct Box {
  T value;
  T get() const { return value; }
  T scaled(T k) const { return value * k; }
};

// A function of the program taking a member pointer of the library's type.
static int sumWith(const std::vector<C> &cs, int (C::*member)() const) {
  int s = 0;
  for (const C &c : cs)
    s += (c.*member)();
  return s;
}

static void memFnBesideDeclared() {
  std::vector<C> cs{{3}, {1}, {2}};
  int (C::*pm)() const = &C::twice;
  auto g = std::mem_fn(&C::twice);
  int s = 0;
  for (auto &c : cs)
    s += (c.*pm)() + g(c);
  std::printf("mem_fn %d\n", s);
  pm = &C::plus100; // another member of the same type
  std::printf("sibling %d %d\n", (cs[0].*pm)(), sumWith(cs, pm));
  auto deduced = &C::twice;
  std::printf("deduced %d\n", (cs[1].*deduced)());
}

static void invokeAndBind() {
  std::vector<C> cs{{4}, {6}};
  std::printf("invoke %d\n", std::invoke(&C::negated, cs[1]));
  using namespace std::placeholders;
  auto b = std::bind(&C::add, _1, 10);
  int (C::*adder)(int) const = &C::add;
  std::printf("bind %d %d\n", b(cs[0]), (cs[0].*adder)(1));
  std::transform(cs.begin(), cs.end(), cs.begin(), [](C c) { c.v += 1; return c; });
  std::vector<int> out(cs.size());
  std::transform(cs.begin(), cs.end(), out.begin(), std::mem_fn(&C::twice));
  std::printf("transform %d %d\n", out[0], out[1]);
}

static void sortedByMember() {
  std::vector<C> cs{{3}, {-7}, {5}, {0}};
  int (C::*key)() const = &C::negated;
  std::sort(cs.begin(), cs.end(),
            [key](const C &a, const C &b) { return (a.*key)() < (b.*key)(); });
  for (auto &c : cs)
    std::printf("%d ", c.v);
  std::printf("\n");
  std::printf("count %d\n", (int)std::count_if(cs.begin(), cs.end(), std::mem_fn(&C::v)));
}

static void derivedAndTemplate() {
  D d;
  d.v = 9;
  int (D::*dp)() const = &C::twice;
  std::printf("derived %d\n", (d.*dp)());
  Box<int> box{6};
  auto getter = std::mem_fn(&Box<int>::get);
  int (Box<int>::*gp)() const = &Box<int>::get;
  int (Box<int>::*sp)(int) const = &Box<int>::scaled;
  std::printf("box %d %d %d\n", getter(box), (box.*gp)(), (box.*sp)(3));
}

// Members that the library never sees keep taking the proxy: called
// through member pointers of their own types.
static void programOnly() {
  C c{8};
  const char *(C::*namer)(int) const = &C::name;
  int *(C::*slotter)() = &C::slot;
  *(c.*slotter)() += 1;
  std::printf("own %s %s %d\n", (c.*namer)(c.v), (c.*namer)(2), c.v);
}

class Calc {
public:
  int acc = 0;
  void add(int v) { acc += v; }
  void sub(int v) { acc -= v; }
  void mul(int v) { acc *= v; }
};

struct Op {
  const char *name;
  void (Calc::*fn)(int);
};
static const Op table[] = {{"add", &Calc::add}, {"sub", &Calc::sub}, {"mul", &Calc::mul}};

template <class T, class M> static void sortBy(std::vector<T> &v, M T::*member) {
  std::sort(v.begin(), v.end(),
            [member](const T &a, const T &b) { return a.*member < b.*member; });
}

struct Employee {
  std::string name;
  int age;
  double pay;
};

static void tables() {
  Calc c;
  for (const Op &op : table) {
    (c.*op.fn)(3);
    std::printf("%s -> %d\n", op.name, c.acc);
  }
  std::map<std::string, void (Calc::*)(int)> byName{{"add", &Calc::add}, {"sub", &Calc::sub}};
  (c.*byName["sub"])(20);
  auto adder = std::mem_fn(&Calc::add);
  adder(c, 1000);
  std::printf("calc %d\n", c.acc);
  std::vector<Employee> es{{"ann", 40, 10.5}, {"bob", 25, 30.0}, {"cy", 33, 20.25}};
  sortBy(es, &Employee::age);
  for (auto &e : es)
    std::printf("%s ", e.name.c_str());
  sortBy(es, &Employee::pay);
  for (auto &e : es)
    std::printf("%s ", e.name.c_str());
  std::printf("\n");
}

int main() {
  memFnBesideDeclared();
  invokeAndBind();
  sortedByMember();
  derivedAndTemplate();
  programOnly();
  tables();
}
