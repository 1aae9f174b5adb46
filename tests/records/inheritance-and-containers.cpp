// Virtual inheritance with a shared base initialised by the most derived
// class, inherited constructors, a const member with a default
// initialiser, and classes held in standard containers by value and by
// pointer, copied with their containers.
// RUN: %e2e %s
#include <cstdio>
#include <vector>
namespace geo {
struct Named {
  const char *name = "?";
  Named() = default;
  Named(const char *n) : name(n) {}
};
struct A : virtual Named { int a = 1; A() : Named("A") {} };
struct B : virtual Named { int b = 2; using Named::Named; B() = default; };
struct C : A, B { int c = 3; C() : Named("C") {} };
struct Item { int w; Item *next = nullptr; };
struct Bag {
  std::vector<Item> items;
  std::vector<Item *> ptrs;
  const int cap = 4;
  void add(int w) { items.push_back(Item{w}); }
  int total() const { int t = 0; for (const Item &i : items) t += i.w; return t; }
};
}
int main() {
  geo::C c;
  geo::B b("bee");
  geo::Bag bag;
  bag.add(3); bag.add(4);
  bag.ptrs.push_back(&bag.items[0]);
  geo::Bag copy = bag;
  std::printf("%s %d %d %d %s\n", c.name, c.a, c.b, c.c, b.name);
  std::printf("%d %d %d %d\n", bag.total(), copy.total(), copy.cap, bag.ptrs[0]->w);
  return 0;
}
