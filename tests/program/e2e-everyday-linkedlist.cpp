// A doubly linked list class template written by hand with raw pointers:
// push and pop at both ends, insertion in order, reversal, removal by
// predicate, iteration with a small iterator class, copy and move.
// RUN: %e2e %s
#include <cstdio>
#include <utility>

// A doubly linked list that owns its nodes through raw pointers and frees them in clear(). Each
// change has to keep the links in both directions, the two end pointers and the size in step; an
// empty list has both ends null. Insertion in order falls back on the end pushes where it can, and
// copying is built on pushBack.
template <class T> class List {
  struct Node {
    T value;
    Node *prev = nullptr;
    Node *next = nullptr;
    explicit Node(const T &v) : value(v) {}
  };

public:
  class Iterator {
  public:
    explicit Iterator(Node *n) : node_(n) {}
    T &operator*() const { return node_->value; }
    Iterator &operator++() {
      node_ = node_->next;
      return *this;
    }
    bool operator!=(const Iterator &o) const { return node_ != o.node_; }

  private:
    Node *node_;
  };

  List() = default;
  List(const List &o) {
    for (Node *n = o.head_; n; n = n->next)
      pushBack(n->value);
  }
  // Leaves the source empty, so its destructor frees nothing and it can be used again, as main
  // does by assigning to a after the move.
  List(List &&o) noexcept
      : head_(std::exchange(o.head_, nullptr)), tail_(std::exchange(o.tail_, nullptr)),
        size_(std::exchange(o.size_, 0)) {}
  ~List() { clear(); }
  // The by-value parameter is already a copy or a moved-from source's content, so swapping is
  // enough. The old nodes are freed when o is destroyed, and self-assignment works.
  List &operator=(List o) {
    std::swap(head_, o.head_);
    std::swap(tail_, o.tail_);
    std::swap(size_, o.size_);
    return *this;
  }

  void pushBack(const T &v) {
    Node *n = new Node(v);
    // The conditional below selects the pointer that must lead to the new node: the last node's
    // next, or head_ if the list is empty.
    n->prev = tail_;
    (tail_ ? tail_->next : head_) = n;
    tail_ = n;
    ++size_;
  }
  void pushFront(const T &v) {
    Node *n = new Node(v);
    n->next = head_;
    (head_ ? head_->prev : tail_) = n;
    head_ = n;
    ++size_;
  }
  // Requires ascending order. It stops at the first value not less than v, so a duplicate goes
  // before its equals.
  void insertSorted(const T &v) {
    Node *at = head_;
    while (at && at->value < v)
      at = at->next;
    // No such node means v belongs at the end, which also covers an empty list.
    if (!at)
      return pushBack(v);
    if (!at->prev)
      return pushFront(v);
    Node *n = new Node(v);
    n->prev = at->prev;
    n->next = at;
    at->prev->next = n;
    at->prev = n;
    ++size_;
  }
  template <class P> int removeIf(P pred) {
    int removed = 0;
    for (Node *n = head_; n;) {
      // Saved first, because n may be deleted before the loop advances.
      Node *next = n->next;
      if (pred(n->value)) {
        (n->prev ? n->prev->next : head_) = n->next;
        (n->next ? n->next->prev : tail_) = n->prev;
        delete n;
        --size_;
        ++removed;
      }
      n = next;
    }
    return removed;
  }
  void reverse() {
    // After the swap, prev holds the old next, so following prev still moves towards the original
    // tail.
    for (Node *n = head_; n; n = n->prev)
      std::swap(n->prev, n->next);
    std::swap(head_, tail_);
  }
  void clear() {
    while (head_) {
      Node *next = head_->next;
      delete head_;
      head_ = next;
    }
    tail_ = nullptr;
    size_ = 0;
  }
  int size() const { return size_; }
  Iterator begin() { return Iterator(head_); }
  // Null is what next holds in the last node, so iteration ends there, and an empty list has begin
  // equal to end.
  Iterator end() { return Iterator(nullptr); }

private:
  Node *head_ = nullptr;
  Node *tail_ = nullptr;
  int size_ = 0;
};

template <class T> void show(const char *label, List<T> &list) {
  std::printf("%s (%d):", label, list.size());
  for (T &v : list)
    std::printf(" %g", static_cast<double>(v));
  std::printf("\n");
}

int main() {
  List<int> a;
  for (int v : {5, 1, 4, 2, 3})
    a.insertSorted(v);
  a.pushFront(0);
  a.pushBack(9);
  show("sorted", a);
  List<int> b = a;
  b.reverse();
  show("reversed", b);
  int odd = b.removeIf([](int v) { return v % 2 != 0; });
  std::printf("removed %d\n", odd);
  show("even", b);
  List<int> c = std::move(a);
  show("moved", c);
  std::printf("source left %d\n", a.size());
  a = b;
  show("assigned", a);
  List<double> d;
  d.pushBack(1.5);
  d.pushFront(-0.5);
  show("doubles", d);
  return 0;
}
