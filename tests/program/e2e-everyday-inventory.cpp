// An inventory: items whose quantity is a std::variant of a count or a
// weight, lookups returning std::optional, restock rules held by value,
// std::visit with visitor classes and a generic lambda, and a report
// sorted by value.
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// Keeps stock items in a map by name, each holding either a whole number of units or a weight in
// kilos. Withdrawal, valuation, the restock check and the report all branch on which of the two is
// held. Lookups hand out copies, so stock changes only through add and take.
struct Count { int units = 0; };
struct Weight { double kilos = 0; };
using Quantity = std::variant<Count, Weight>;

// Visitor that subtracts from whichever alternative is active. It takes a mutable reference, so
// the stored quantity changes in place, and a shortage returns false before anything is altered.
struct Taker {
  double amount;
  bool operator()(Count &c) const {
    if (c.units < amount)
      return false;
    c.units -= static_cast<int>(amount);
    return true;
  }
  bool operator()(Weight &w) const {
    if (w.kilos < amount)
      return false;
    w.kilos -= amount;
    return true;
  }
};

struct Item {
  std::string name;
  double unitPrice = 0;
  // With these defaults an item given only a name and a price, like the gears in main, starts at
  // zero units with no restock rule.
  Quantity quantity = Count{};
  std::optional<int> restockBelow;
};

class Inventory {
public:
  // std::move is only a cast, so item.name is still intact when the key is looked up; the move
  // itself happens in the assignment. An existing item of that name is replaced.
  void add(Item item) { items_[item.name] = std::move(item); }
  std::optional<Item> find(const std::string &name) const {
    auto it = items_.find(name);
    if (it == items_.end())
      return std::nullopt;
    return it->second;
  }
  bool take(const std::string &name, double amount) {
    auto it = items_.find(name);
    if (it == items_.end())
      return false;
    return std::visit(Taker{amount}, it->second.quantity);
  }
  double value(const Item &item) const {
    return std::visit(
        [&](const auto &q) {
          // The branch must be chosen at compile time, since Count has no kilos and Weight has no
          // units. Both products are double, as std::visit needs one return type.
          if constexpr (std::is_same_v<std::decay_t<decltype(q)>, Count>)
            return q.units * item.unitPrice;
          else
            return q.kilos * item.unitPrice;
        },
        item.quantity);
  }
  std::vector<std::string> needRestock() const {
    std::vector<std::string> names;
    for (const auto &[name, item] : items_) {
      const Count *count = std::get_if<Count>(&item.quantity);
      // get_if gives null for a weight, so only counted items with a threshold qualify. After 450
      // of 500 bolts are taken, 50 is below 100 and bolts are listed.
      if (item.restockBelow && count && count->units < *item.restockBelow)
        names.push_back(name);
    }
    return names;
  }
  void report() const {
    // Pointers avoid copying the items and stay valid because the map is not modified while the
    // report runs.
    std::vector<const Item *> sorted;
    for (const auto &entry : items_)
      sorted.push_back(&entry.second);
    // Highest value first: in main flour (22.5 * 1.2 = 27), bolts (5), nuts (4), gears (0).
    std::sort(sorted.begin(), sorted.end(),
              [this](const Item *a, const Item *b) { return value(*a) > value(*b); });
    for (const Item *item : sorted) {
      if (std::holds_alternative<Count>(item->quantity))
        std::printf("%-8s %4d units  %8.2f\n", item->name.c_str(),
                    std::get<Count>(item->quantity).units, value(*item));
      else
        std::printf("%-8s %6.2f kg   %8.2f\n", item->name.c_str(),
                    std::get<Weight>(item->quantity).kilos, value(*item));
    }
  }

private:
  std::map<std::string, Item> items_;
};

int main() {
  Inventory inv;
  inv.add({"bolts", 0.1, Count{500}, 100});
  inv.add({"nuts", 0.05, Count{80}, 100});
  inv.add({"flour", 1.2, Weight{25.0}, std::nullopt});
  inv.add(Item{"gears", 4.5});
  std::printf("take bolts %d\n", inv.take("bolts", 450));
  std::printf("take flour %d\n", inv.take("flour", 30));
  std::printf("take flour %d\n", inv.take("flour", 2.5));
  std::printf("take cogs %d\n", inv.take("cogs", 1));
  if (std::optional<Item> gears = inv.find("gears"))
    std::printf("gears restock %s\n", gears->restockBelow ? "yes" : "no");
  std::printf("missing %d\n", inv.find("cogs").has_value());
  for (const std::string &name : inv.needRestock())
    std::printf("restock %s\n", name.c_str());
  inv.report();
  return 0;
}
