// Objects and arrays owned by the library's smart pointers: make_unique and
// make_shared of classes with pointer members and of std::string, arrays
// handed to unique_ptr<T[]> and shared_ptr<T[]> (the owner deletes them
// with delete[]), and classes holding unique_ptr members.
// RUN: %e2e %s
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

struct Node {
  int v;
  Node *next;
  Node(int v, Node *n) : v(v), next(n) {}
};
struct List {
  std::unique_ptr<Node> head;
  int count = 0;
  void push(int v) {
    // The release empties head without deleting the old chain, which becomes the new node's next.
    // The assignment then finds head null and deletes nothing.
    head = std::make_unique<Node>(v, head.release());
    ++count;
  }
  int sum() const {
    int s = 0;
    for (Node *n = head.get(); n; n = n->next)
      s += n->v;
    return s;
  }
  // Node::next is a raw pointer, so head alone would delete just the first node. The loop takes
  // ownership of the whole chain and reads next before deleting the node that holds it.
  ~List() {
    Node *n = head.release();
    while (n) {
      Node *next = n->next;
      delete n;
      n = next;
    }
  }
};
struct Tree {
  int v;
  std::unique_ptr<Tree> left, right;
  explicit Tree(int v) : v(v) {}
};
// A null subtree counts as 0, which ends the recursion; the tree in main gives 1 + 2 + 3 + 4 = 10.
int total(const Tree *t) { return t ? t->v + total(t->left.get()) + total(t->right.get()) : 0; }
struct Plain {
  int a = 1;
  std::string s = "p";
};

int main() {
  List l;
  l.push(1);
  l.push(2);
  l.push(3);
  std::printf("%d %d\n", l.sum(), l.count);
  auto t = std::make_unique<Tree>(1);
  t->left = std::make_unique<Tree>(2);
  t->right.reset(new Tree(3));
  t->left->left = std::unique_ptr<Tree>(new Tree(4));
  std::printf("%d\n", total(t.get()));
  auto up = std::make_unique<Plain>();
  auto sp = std::make_shared<Plain>(Plain{5, "q"});
  std::printf("%d %s %d %s\n", up->a, up->s.c_str(), sp->a, sp->s.c_str());
  auto a = std::make_unique<Node>(1, nullptr);
  // b borrows a's node without owning it, so a must outlive any read through b->next.
  auto b = std::make_shared<Node>(2, a.get());
  std::printf("%d %d\n", b->v, b->next->v);
  auto s = std::make_unique<std::string>("hi");
  auto ss = std::make_shared<std::string>(3, 'x');
  std::printf("%s %s\n", s->c_str(), ss->c_str());

  std::unique_ptr<int[]> ints(new int[4]{1, 2, 3, 4});
  // The trailing parentheses zero the elements; without them, reading zeros[2] would give an
  // indeterminate value.
  std::unique_ptr<int[]> zeros(new int[3]());
  std::unique_ptr<int[]> later;
  later.reset(new int[2]{7, 8});
  std::shared_ptr<int[]> shared(new int[2]{4, 5});
  auto made = std::make_unique<int[]>(3);
  made[1] = 9;
  std::printf("%d %d %d %d %d\n", ints[2], zeros[2], later[1], shared[1], made[1]);
  std::unique_ptr<Node[]> nodes(new Node[2]{{1, nullptr}, {2, nullptr}});
  nodes[1].next = &nodes[0];
  std::printf("%d\n", nodes[1].next->v);

  // The move leaves l.head null. The chain has to return to l before the sum, which is 6 again,
  // and before moved is destroyed, as moved would delete the first node only.
  std::unique_ptr<Node> moved = std::move(l.head);
  l.head.reset(moved.release());
  std::printf("%d\n", l.sum());
}
