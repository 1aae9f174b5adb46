// A singly linked list of heap nodes with a class that owns it, copy and
// move of the list holder, and a member array.
// RUN: %e2e %s
#include <cstdio>

struct Node {
  int value;
  Node *next;
  Node(int v, Node *n) : value(v), next(n) {}
};

class List {
  Node *head = nullptr;
  int count = 0;
  int history[4] = {0, 0, 0, 0};

public:
  void push(int v) {
    head = new Node(v, head);
    history[count % 4] = v;
    ++count;
  }
  int sum() const {
    int s = 0;
    for (Node *n = head; n; n = n->next)
      s += n->value;
    return s;
  }
  int size() const { return count; }
  int last(int i) const { return history[i]; }
  Node *first() const { return head; }
};

int main() {
  List a;
  for (int i = 1; i <= 5; ++i)
    a.push(i * 10);
  List b = a;
  b.push(7);
  List c = static_cast<List &&>(b);
  std::printf("%d %d %d %d\n", a.sum(), a.size(), c.sum(), c.size());
  std::printf("%d %d\n", c.last(1), c.first()->value);
  return 0;
}
