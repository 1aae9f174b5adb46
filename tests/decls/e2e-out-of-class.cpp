// Classes whose methods, constructors and destructors are defined outside
// the class (some defaulted there), in and out of namespaces, and free
// functions that call each other through declarations made before their
// definitions.  A static const member initialised in its class and
// odr-used keeps its out-of-class definition.
// RUN: %e2e %s
// RUN: env VULTIX_PREPASS=1 %e2e %s

#include <algorithm>
#include <cstdio>
#include <utility>

namespace shop {
struct Item;

struct Cart {
  Item *head;
  int count;
  static const int Limit = 4;
  Cart();
  Cart(const Cart &) = delete;
  ~Cart();
  bool add(const char *name, int price);
  int total() const;
  Item *cheapest() const;
};

struct Item {
  const char *name;
  int price;
  Item *next;
  Cart *owner;
  Item(const char *n, int p, Item *nx, Cart *o);
  Item(const Item &);
  Item &operator=(const Item &);
  ~Item();
  int rank() const;
};
}  // namespace shop

const int shop::Cart::Limit;

bool isEven(unsigned n);
bool isOdd(unsigned n);

shop::Cart::Cart() : head(nullptr), count(0) {}
shop::Cart::~Cart() {
  while (head) {
    Item *next = head->next;
    delete head;
    head = next;
  }
}
bool shop::Cart::add(const char *name, int price) {
  if (count >= std::min(Limit, 10))
    return false;
  head = new Item(name, price, head, this);
  ++count;
  return true;
}
int shop::Cart::total() const {
  int sum = 0;
  for (const Item *i = head; i; i = i->next)
    sum += i->price;
  return sum;
}
shop::Item *shop::Cart::cheapest() const {
  Item *best = head;
  for (Item *i = head; i; i = i->next)
    if (i->price < best->price)
      best = i;
  return best;
}

shop::Item::Item(const char *n, int p, Item *nx, Cart *o)
    : name(n), price(p), next(nx), owner(o) {}
shop::Item::Item(const Item &) = default;
shop::Item &shop::Item::operator=(const Item &) = default;
shop::Item::~Item() = default;
int shop::Item::rank() const { return next ? 1 + next->rank() : 1; }

bool isEven(unsigned n) { return n == 0 ? true : isOdd(n - 1); }
bool isOdd(unsigned n) { return n == 0 ? false : isEven(n - 1); }

int main() {
  shop::Cart cart;
  const char *names[] = {"pen", "ink", "pad", "cap", "box"};
  int prices[] = {3, 7, 2, 9, 5};
  int added = 0;
  for (int i = 0; i < 5; ++i)
    added += cart.add(names[i], prices[i]);
  shop::Item *low = cart.cheapest();
  shop::Item copy(*low);
  copy.price += 1;
  shop::Item other = copy;
  other = *cart.head;
  const int &limit = shop::Cart::Limit;
  std::printf("%d %d %s %d %d %d %d\n", added, cart.total(), low->name,
              low->rank(), copy.price, other.price, limit);
  std::printf("%d %d\n", isEven(10), isOdd(7));
  return cart.count == 4 ? 0 : 1;
}
