// Standard containers holding pointers to the program's own classes: a
// graph kept in std::vector<Node *>, a registry of named objects in
// std::map<std::string, T *>, a class template wrapping such a map, and
// pointers found again through the containers' iterators.
// RUN: %e2e %s

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct Node {
  int id;
  // These edges are borrowed pointers. The nodes belong to the Graph that made them, and cycles
  // are allowed.
  std::vector<Node *> next;
  explicit Node(int i) : id(i) {}
};

struct Graph {
  std::vector<Node *> nodes;
  Node *add() {
    // The id is the node's index in nodes, read before the push, so the first node gets 0.
    // reachable relies on this to index seen.
    Node *n = new Node(int(nodes.size()));
    nodes.push_back(n);
    return n;
  }
  void link(Node *a, Node *b) { a->next.push_back(b); }
  int reachable(Node *from) const {
    std::vector<bool> seen(nodes.size(), false);
    std::vector<Node *> work;
    work.push_back(from);
    int count = 0;
    while (!work.empty()) {
      Node *n = work.back();
      work.pop_back();
      // A node may be pushed several times before it is visited, so the check comes on popping. It
      // also ends the walk on a cycle.
      if (seen[n->id])
        continue;
      seen[n->id] = true;
      ++count;
      for (Node *m : n->next)
        work.push_back(m);
    }
    return count;
  }
  ~Graph() {
    // Deleting through nodes frees each node once, whereas following next could meet a node twice.
    for (Node *n : nodes)
      delete n;
  }
};

struct Account {
  std::string owner;
  long balance;
  Account(const std::string &o, long b) : owner(o), balance(b) {}
};

template <class T> struct Registry {
  std::map<std::string, T *> items;
  T *find(const std::string &name) const {
    // find leaves the map unchanged, where operator[] would insert a null entry and cannot be
    // called on a const map.
    typename std::map<std::string, T *>::const_iterator it = items.find(name);
    return it == items.end() ? nullptr : it->second;
  }
  void put(const std::string &name, T *item) { items[name] = item; }
  int size() const { return int(items.size()); }
  ~Registry() {
    for (auto &entry : items)
      delete entry.second;
  }
};

template <class T> T *firstOver(const std::vector<T *> &v, long limit) {
  for (T *p : v)
    if (p->balance > limit)
      return p;
  return nullptr;
}

int main() {
  Graph g;
  Node *a = g.add();
  Node *b = g.add();
  Node *c = g.add();
  Node *d = g.add();
  g.link(a, b);
  g.link(b, c);
  g.link(c, a);
  g.link(d, a);
  // From a the walk counts a, b and c, giving 3. From d it adds d itself, giving 4.
  std::printf("%d %d %d\n", g.reachable(a), g.reachable(d),
              int(g.nodes[2]->next.size()));

  Registry<Account> bank;
  bank.put("ann", new Account("ann", 120));
  bank.put("bob", new Account("bob", 40));
  bank.put("cid", new Account("cid", 300));
  Account *bob = bank.find("bob");
  bob->balance += 25;
  std::printf("%d %ld %d\n", bank.size(), bank.find("bob")->balance,
              bank.find("dan") == nullptr);

  std::vector<Account *> list;
  for (auto &entry : bank.items)
    list.push_back(entry.second);
  // The map iterates in key order, so ann with 120 comes first and passes the limit.
  Account *rich = firstOver(list, 100);
  std::printf("%s\n", rich ? rich->owner.c_str() : "none");

  std::map<std::string, int *> counters;
  int hits = 0, misses = 0;
  counters["hit"] = &hits;
  counters["miss"] = &misses;
  const char *events[] = {"hit", "miss", "hit", "hit"};
  // Each event must already be a key, since operator[] would add a null pointer for a new one. The
  // counts end at 3 and 1.
  for (const char *e : events)
    ++*counters[e];
  std::printf("%d %d\n", hits, misses);
  return 0;
}
