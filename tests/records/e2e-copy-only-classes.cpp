// Classes that declare a copy constructor, a copy assignment or a
// destructor but no move constructor have no move constructor: rvalues of
// them are copied and the source keeps what it owns. A list with a
// sentinel node (its destructor walks from the sentinel), a class with only
// a destructor, a class that counts its copies (a copy-initialised variable
// copies once), and moves through std::move, temporaries and a vector. With
// flattening on, the nested node class, whose members the methods defined
// in the list reach, is printed ahead of the list.
// RUN: %e2e %s
// RUN: env VULTIX_FLATTEN=1 %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <cstdio>
#include <utility>
#include <vector>

class IntList {
  struct Node {
    int value;
    Node *prev, *next;
    Node(int v = 0) : value(v), prev(this), next(this) {}
  };

public:
  IntList() : head_(new Node), size_(0) {}
  IntList(const IntList &o) : IntList() {
    for (Node *n = o.head_->next; n != o.head_; n = n->next)
      push_back(n->value);
  }
  ~IntList() {
    while (head_->next != head_)
      erase(head_->next);
    delete head_;
  }
  void push_back(int v) {
    Node *n = new Node(v);
    n->prev = head_->prev;
    n->next = head_;
    head_->prev->next = n;
    head_->prev = n;
    ++size_;
  }
  void erase(Node *n) {
    n->prev->next = n->next;
    n->next->prev = n->prev;
    delete n;
    --size_;
  }
  int sum() const {
    int s = 0;
    for (Node *n = head_->next; n != head_; n = n->next)
      s += n->value;
    return s;
  }
  int size() const { return size_; }

private:
  Node *head_;
  int size_;
};
// CHECK-LABEL: struct IntList
// CHECK: IntList(::boost::node_proxy const & __y, IntList && __o)
// CHECK-NEXT: : IntList(__y, static_cast<IntList const &>(__o))

static IntList squares(int n) {
  IntList l;
  for (int i = 1; i <= n; ++i)
    l.push_back(i * i);
  return l;
}

struct Logged {
  int id;
  int *counter;
  ~Logged() { ++*counter; }
};

struct Stamp {
  int v;
  explicit Stamp(int x) : v(x) {}
  Stamp(const Stamp &o) : v(o.v + 100) {}
};
// CHECK-LABEL: int main()
// CHECK: Stamp s2 = Stamp{__y(), s1};

int main() {
  IntList a = squares(3);
  IntList b = std::move(a);
  IntList c(static_cast<IntList &&>(b));
  printf("%d %d %d | %d %d %d\n", a.sum(), b.sum(), c.sum(), a.size(), b.size(), c.size());
  std::vector<IntList> lists;
  lists.push_back(squares(2));
  lists.push_back(std::move(c));
  lists.emplace_back();
  printf("%zu %d %d %d | %d\n", lists.size(), lists[0].sum(), lists[1].sum(), lists[2].size(), c.sum());

  int destroyed = 0;
  Logged x{7, &destroyed};
  Logged y = std::move(x);
  printf("%d %d %d\n", x.id, y.id, x.counter == y.counter);

  Stamp s1(1);
  Stamp s2 = s1;
  Stamp s3(s2);
  Stamp s4 = std::move(s3);
  printf("%d %d %d %d\n", s1.v, s2.v, s3.v, s4.v);
  return 0;
}
