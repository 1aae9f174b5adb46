// Structures linked through std::unique_ptr, as everyday code writes them:
// a singly linked list of aggregates built with braces (`Link{v, nullptr}`
// and with a moved tail), reversed by moving ownership; a binary search
// tree whose nodes own their children, with insertion through a reference
// to the owning pointer and erasure that moves the successor's key; and a
// trie whose nodes hold a std::array of owning pointers.
// RUN: %e2e %s
#include <array>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Builds and reshapes three linked structures in which each node is owned by exactly one
// std::unique_ptr, so detaching a node without saving its links destroys everything below it. The
// list and tree code therefore moves a link out before overwriting its owner, and uses raw
// pointers just to look or to remember a position. The three demo functions share no state; each
// builds its own structure, prints it and lets scope exit free it.
struct Link {
  int value;
  std::unique_ptr<Link> next;
};

struct Labelled {
  std::string label;
  std::unique_ptr<int> payload;
  double weight = 1.0;
};

std::unique_ptr<Link> build(std::initializer_list<int> values) {
  std::unique_ptr<Link> head;
  Link *tail = nullptr;
  for (int v : values) {
    auto link = std::make_unique<Link>(Link{v, nullptr});
    // Taken before the move below empties link; it stays valid because moving a unique_ptr does
    // not move the node.
    Link *raw = link.get();
    if (tail)
      tail->next = std::move(link);
    else
      head = std::move(link);
    tail = raw;
  }
  return head;
}

// Takes the list by value, so the caller gives up ownership. Each round shifts one node from the
// front of head to the front of done: 1 2 3 becomes 1, then 2 1, then 3 2 1.
std::unique_ptr<Link> reversed(std::unique_ptr<Link> head) {
  std::unique_ptr<Link> done;
  while (head) {
    // The remainder must be saved first, since assigning to head->next would otherwise destroy it.
    std::unique_ptr<Link> rest = std::move(head->next);
    head->next = std::move(done);
    done = std::move(head);
    head = std::move(rest);
  }
  return done;
}

void lists() {
  auto list = reversed(build({1, 2, 3, 4}));
  Link front{0, std::move(list)};
  for (const Link *l = &front; l; l = l->next.get())
    std::printf("%d", l->value);
  Labelled a{"a", std::make_unique<int>(7)};
  Labelled b{"b", nullptr, 2.5};
  std::vector<Labelled> all;
  all.push_back(std::move(a));
  all.push_back(std::move(b));
  for (const auto &l : all)
    std::printf(" %s:%d:%.1f", l.label.c_str(), l.payload ? *l.payload : -1, l.weight);
  std::printf("\n");
}

class Tree {
  struct Node {
    int key;
    std::unique_ptr<Node> left, right;
    explicit Node(int k) : key(k) {}
  };
  std::unique_ptr<Node> root_;

  // Taking the owning pointer by reference lets the empty case fill the parent's link, or root_,
  // in place. Equal keys go right, so duplicates are kept.
  static void insert(std::unique_ptr<Node> &n, int key) {
    if (!n)
      n = std::make_unique<Node>(key);
    else
      insert(key < n->key ? n->left : n->right, key);
  }
  static int height(const Node *n) {
    if (!n)
      return 0;
    int l = height(n->left.get()), r = height(n->right.get());
    return 1 + (l > r ? l : r);
  }
  static void walk(const Node *n, std::vector<int> &out) {
    if (!n)
      return;
    walk(n->left.get(), out);
    out.push_back(n->key);
    walk(n->right.get(), out);
  }

public:
  void insert(int key) { insert(root_, key); }
  bool erase(int key) {
    // Points at the owning link rather than at the node, so a removal can rewrite the parent's
    // link or root_ without a special case.
    std::unique_ptr<Node> *link = &root_;
    while (*link && (*link)->key != key)
      link = key < (*link)->key ? &(*link)->left : &(*link)->right;
    if (!*link)
      return false;
    std::unique_ptr<Node> &n = *link;
    if (!n->left) {
      // The move assignment releases the child before it deletes the old node, so the child's
      // subtree survives.
      n = std::move(n->right);
    } else if (!n->right) {
      n = std::move(n->left);
    } else {
      // With two children, the smallest key on the right replaces this one, which keeps the order.
      // That node has no left child, so its right child can take its place. Erasing 30 from the
      // demo tree copies 35 up and unlinks the old 35 node.
      std::unique_ptr<Node> *next = &n->right;
      while ((*next)->left)
        next = &(*next)->left;
      n->key = (*next)->key;
      *next = std::move((*next)->right);
    }
    return true;
  }
  int height() const { return height(root_.get()); }
  std::vector<int> keys() const {
    std::vector<int> out;
    walk(root_.get(), out);
    return out;
  }
};

void trees() {
  Tree t;
  for (int k : {50, 30, 70, 20, 40, 60, 80, 35})
    t.insert(k);
  std::printf("height %d", t.height());
  bool first = t.erase(30), second = t.erase(50), missing = t.erase(99);
  std::printf(" erase %d%d%d height %d:", first, second, missing, t.height());
  for (int k : t.keys())
    std::printf(" %d", k);
  std::printf("\n");
}

class Trie {
  struct Node {
    std::array<std::unique_ptr<Node>, 26> next{};
    bool word = false;
    // Counts the add calls that went through this node, so adding a word twice counts twice.
    int passing = 0;
  };
  Node root_;

  // Visits a node before its children and the children from a to z, which yields sorted words: do
  // comes before dog. The shared prefix is restored after each child.
  void collect(const Node &n, std::string &prefix, std::vector<std::string> &out) const {
    if (n.word)
      out.push_back(prefix);
    for (int i = 0; i < 26; ++i)
      if (n.next[i]) {
        prefix.push_back(char('a' + i));
        collect(*n.next[i], prefix, out);
        prefix.pop_back();
      }
  }

public:
  void add(const std::string &word) {
    Node *n = &root_;
    for (char c : word) {
      // Words must consist of 'a' to 'z', as the letter is used directly as an index into 26
      // slots.
      std::unique_ptr<Node> &slot = n->next[c - 'a'];
      if (!slot)
        slot = std::make_unique<Node>();
      n = slot.get();
      ++n->passing;
    }
    n->word = true;
  }
  // Gives 4 for "ca" after car, cart, care and cat. The root's own count is not raised by add, so
  // an empty prefix gives 0.
  int countPrefix(const std::string &prefix) const {
    const Node *n = &root_;
    for (char c : prefix) {
      n = n->next[c - 'a'].get();
      if (!n)
        return 0;
    }
    return n->passing;
  }
  std::vector<std::string> words() const {
    std::vector<std::string> out;
    std::string prefix;
    collect(root_, prefix, out);
    return out;
  }
};

void tries() {
  Trie trie;
  for (const char *w : {"car", "cart", "care", "dog", "do", "cat"})
    trie.add(w);
  std::printf("ca %d do %d x %d:", trie.countPrefix("ca"), trie.countPrefix("do"), trie.countPrefix("x"));
  for (const auto &w : trie.words())
    std::printf(" %s", w.c_str());
  std::printf("\n");
}

int main() {
  lists();
  trees();
  tries();
  return 0;
}
