// Trees as everyday code writes them: a binary search tree owning its
// children through std::unique_ptr with insertion, lookup, removal and an
// in-order walk taking a callback; a file-system-like tree of raw pointers
// with parent links, freed by its owner; a shared_ptr tree whose nodes hand
// out shared_from_this and keep weak parent links; and breadth-first
// traversal with a std::deque of pointers.
// RUN: %e2e %s
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Builds three kinds of tree and prints what lookups, walks and removals find in them. They differ
// in ownership: the search tree's nodes own their children, Entry nodes are freed by an explicit
// destroy on the root, and Org units are shared downwards with weak links upwards. The search tree
// reaches its nodes through the address of the owning link, so the root and child links are
// changed by the same code. Recursive walks go as deep as the tree, which nothing rebalances.
template <class K, class V> class Bst {
  struct Node {
    K key;
    V value;
    std::unique_ptr<Node> left, right;
    Node(const K &k, const V &v) : key(k), value(v) {}
  };

public:
  // Returns true for a new key. An existing key gets the new value and returns false, with the
  // size unchanged.
  bool insert(const K &key, const V &value) {
    // Points at the link itself rather than the node, so the loop ends on the empty link where the
    // new node belongs.
    std::unique_ptr<Node> *slot = &root_;
    while (*slot) {
      if (key == (*slot)->key) {
        (*slot)->value = value;
        return false;
      }
      slot = key < (*slot)->key ? &(*slot)->left : &(*slot)->right;
    }
    *slot = std::make_unique<Node>(key, value);
    ++size_;
    return true;
  }
  // The pointer refers to the value inside the node, so don't keep it across erase, which may free
  // that node or copy another entry into it.
  const V *find(const K &key) const {
    const Node *n = root_.get();
    while (n && n->key != key)
      n = key < n->key ? n->left.get() : n->right.get();
    return n ? &n->value : nullptr;
  }
  bool erase(const K &key) {
    std::unique_ptr<Node> *slot = &root_;
    while (*slot && (*slot)->key != key)
      slot = key < (*slot)->key ? &(*slot)->left : &(*slot)->right;
    if (!*slot)
      return false;
    std::unique_ptr<Node> &node = *slot;
    if (!node->left) {
      // The move releases the right child before the old node is deleted, so the subtree survives.
      // A leaf takes this branch too, and its link becomes null.
      node = std::move(node->right);
    } else if (!node->right) {
      node = std::move(node->left);
    } else {
      // With two children, the smallest entry on the right replaces this one, which keeps the
      // order. That node has no left child, so its right child can take over its link. Erasing 30
      // copies 35 into its place.
      std::unique_ptr<Node> *min = &node->right;
      while ((*min)->left)
        min = &(*min)->left;
      node->key = (*min)->key;
      node->value = (*min)->value;
      *min = std::move((*min)->right);
    }
    --size_;
    return true;
  }
  void inOrder(const std::function<void(const K &, const V &)> &visit) const {
    walk(root_.get(), visit);
  }
  int height() const { return heightOf(root_.get()); }
  std::size_t size() const { return size_; }

private:
  static void walk(const Node *n, const std::function<void(const K &, const V &)> &visit) {
    if (!n)
      return;
    walk(n->left.get(), visit);
    visit(n->key, n->value);
    walk(n->right.get(), visit);
  }
  static int heightOf(const Node *n) {
    if (!n)
      return 0;
    // An empty tree has height 0 and a single node 1; 50, 30, 40, 35 is the longest path in
    // searchTree, giving 4.
    int l = heightOf(n->left.get()), r = heightOf(n->right.get());
    return 1 + (l > r ? l : r);
  }
  std::unique_ptr<Node> root_;
  std::size_t size_ = 0;
};

static void searchTree() {
  Bst<int, std::string> tree;
  for (int k : {50, 30, 70, 20, 40, 60, 80, 35})
    tree.insert(k, "v" + std::to_string(k));
  tree.insert(40, "forty");
  std::printf("size %zu height %d\n", tree.size(), tree.height());
  const std::string *hit = tree.find(40);
  std::printf("40 -> %s, 45 -> %s\n", hit ? hit->c_str() : "-", tree.find(45) ? "hit" : "-");
  bool removed30 = tree.erase(30);
  bool removed50 = tree.erase(50);
  bool removed99 = tree.erase(99);
  std::printf("%d %d %d size %zu\n", removed30, removed50, removed99, tree.size());
  std::string keys;
  tree.inOrder([&keys](const int &k, const std::string &v) {
    keys += std::to_string(k) + "=" + v + " ";
  });
  std::printf("%s\n", keys.c_str());
  Bst<std::string, double> prices;
  prices.insert("pear", 1.5);
  prices.insert("apple", 0.5);
  prices.insert("fig", 3.0);
  double total = 0;
  prices.inOrder([&total](const std::string &, const double &p) { total += p; });
  std::printf("total %.1f first %s\n", total, prices.find("apple") ? "apple" : "-");
}

struct Entry {
  std::string name;
  Entry *parent = nullptr;
  std::vector<Entry *> children;
  long size = 0;
  // The parent's children list holds the new entry until destroy frees it. Returning the child
  // allows chained calls.
  Entry *add(const std::string &child, long bytes = 0) {
    Entry *e = new Entry{child, this, {}, bytes};
    children.push_back(e);
    return e;
  }
  long total() const {
    long sum = size;
    for (const Entry *c : children)
      sum += c->total();
    return sum;
  }
  std::string path() const { return parent ? parent->path() + "/" + name : name; }
};

// Children go first, because deleting e also destroys the list that leads to them. Call it on the
// root, since a parent's list would keep a pointer to a deleted subtree.
static void destroy(Entry *e) {
  for (Entry *c : e->children)
    destroy(c);
  delete e;
}

// The queue visits level by level, so with equal names the shallowest entry wins, then the one
// added first.
static const Entry *findEntry(const Entry *root, const std::string &name) {
  std::deque<const Entry *> queue{root};
  while (!queue.empty()) {
    const Entry *e = queue.front();
    queue.pop_front();
    if (e->name == name)
      return e;
    for (const Entry *c : e->children)
      queue.push_back(c);
  }
  return nullptr;
}

static void fileTree() {
  Entry *root = new Entry{"root"};
  Entry *docs = root->add("docs");
  docs->add("a.txt", 120);
  docs->add("b.txt", 80);
  Entry *src = root->add("src");
  // add returns main.cpp, and its parent is src, so util.cpp becomes a sibling and not a child.
  src->add("main.cpp", 900)->parent->add("util.cpp", 300);
  root->add("README", 40);
  std::printf("total %ld docs %ld\n", root->total(), docs->total());
  if (const Entry *util = findEntry(root, "util.cpp"))
    std::printf("%s %ld\n", util->path().c_str(), util->size);
  std::printf("missing %s\n", findEntry(root, "nope") ? "found" : "none");
  std::vector<const Entry *> leaves;
  // The lambda calls itself through the std::function variable, which it captures by reference.
  std::function<void(const Entry *)> collect = [&](const Entry *e) {
    if (e->children.empty())
      leaves.push_back(e);
    for (const Entry *c : e->children)
      collect(c);
  };
  collect(root);
  for (const Entry *l : leaves)
    std::printf("%s ", l->name.c_str());
  std::printf("\n");
  destroy(root);
}

class Org : public std::enable_shared_from_this<Org> {
public:
  static std::shared_ptr<Org> make(const std::string &name) {
    // The constructor is private, which std::make_shared could not call. Ownership by a shared_ptr
    // is also what shared_from_this relies on in addUnit.
    return std::shared_ptr<Org>(new Org(name));
  }
  std::shared_ptr<Org> addUnit(const std::string &name) {
    auto unit = make(name);
    unit->parent_ = shared_from_this();
    units_.push_back(unit);
    return unit;
  }
  std::string chain() const {
    // lock gives an empty pointer once the parent is gone, and the chain then starts at this unit.
    auto p = parent_.lock();
    return p ? p->chain() + " > " + name_ : name_;
  }
  int count() const {
    int n = 1;
    for (const auto &u : units_)
      n += u->count();
    return n;
  }

private:
  explicit Org(std::string name) : name_(std::move(name)) {}
  std::string name_;
  std::weak_ptr<Org> parent_;
  std::vector<std::shared_ptr<Org>> units_;
};

static void sharedTree() {
  std::shared_ptr<Org> team;
  {
    auto company = Org::make("acme");
    auto dev = company->addUnit("dev");
    team = dev->addUnit("tools");
    company->addUnit("sales");
    std::printf("%s (%d units) uses %ld\n", team->chain().c_str(), company->count(),
                company.use_count());
  }
  // company and dev died with the block, as team's weak link did not keep them alive. The chain
  // shrinks from "acme > dev > tools" to "tools".
  std::printf("after: %s\n", team->chain().c_str());
}

int main() {
  searchTree();
  fileTree();
  sharedTree();
  return 0;
}
