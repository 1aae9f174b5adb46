// An explicitly defaulted move constructor beside a move assignment of the
// user's: the language declares no move constructor then, so the defaulted
// one must stay for the class to move, and for a class holding it (whose
// implicit move constructor uses it) to move too.  A move-only settings
// stack held by an emitter's group, as a serialiser keeps them.
// RUN: %e2e %s
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

struct Changes {
  Changes() : items{} {}
  Changes(const Changes &) = delete;
  Changes(Changes &&) noexcept = default;
  Changes &operator=(const Changes &) = delete;
  Changes &operator=(Changes &&rhs) noexcept {
    std::swap(items, rhs.items);
    return *this;
  }
  ~Changes() { std::printf("drop %zu\n", items.size()); }
  std::vector<std::unique_ptr<int>> items;
};

struct Group {
  explicit Group(int t) : type(t), changes{} {}
  int type;
  Changes changes;
};

// The same with a copyable member beside it and a defaulted move
// assignment.
struct Counted {
  Counted() = default;
  Counted(Counted &&) = default;
  Counted &operator=(Counted &&) = default;
  std::vector<int> values;
  std::unique_ptr<int> owner;
};

int groups() {
  std::vector<std::unique_ptr<Group>> stack;
  Group g(3);
  g.changes.items.push_back(std::make_unique<int>(4));
  Group h(std::move(g));
  stack.push_back(std::make_unique<Group>(std::move(h)));
  Changes c(std::move(stack[0]->changes));
  Changes d;
  d = std::move(c);
  return h.type * 100 + int(d.items.size()) * 10 + int(g.changes.items.size());
}

int counted() {
  std::vector<Counted> all;
  Counted a;
  a.values = {1, 2, 3};
  a.owner = std::make_unique<int>(7);
  all.push_back(std::move(a));
  all.emplace_back();
  Counted b(std::move(all[0]));
  return int(b.values.size()) * 10 + *b.owner + int(a.values.size());
}

int main() {
  std::printf("groups %d\n", groups());
  std::printf("counted %d\n", counted());
}
