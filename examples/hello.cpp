/*
 * Sums a linked list of two nodes, one on the heap, and prints 3.
 */
#include <cstdio>

struct Node {
  int value;
  Node *next;
};

int sum(const Node *n) {
  int total = 0;
  for (; n; n = n->next)
    total += n->value;
  return total;
}

int main() {
  Node *second = new Node{2, nullptr};
  Node first{1, second};
  std::printf("%d\n", sum(&first));
  delete second;
  return 0;
}
