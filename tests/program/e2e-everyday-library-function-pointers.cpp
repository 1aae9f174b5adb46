// Plain functions that the standard library calls through a function
// pointer type written as a template argument: a std::unique_ptr deleter
// (spelt out and through decltype), the comparison of a std::set, a
// std::map and a std::priority_queue, and a function pointer kept in a
// std::vector for the program to call itself.
// RUN: %e2e %s
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

// Passes plain functions to library types as deleters and orderings, then calls some from a
// vector. A pointer type does not say which function to use, so each smart pointer and container
// receives its function as a constructor argument. The two deleters share this counter, which
// deleters() prints once its owners have gone out of scope.
static int freed = 0;

// Expects a malloc block of at least two ints, since it reads both before releasing it with the
// matching free.
void freeInts(int *p) {
  std::printf("freeing %d %d\n", p[0], p[1]);
  ++freed;
  std::free(p);
}

struct Node {
  int value;
  Node *next;
};

void freeChain(Node *n) {
  while (n) {
    // The link has to be read before free(n) ends the node's life.
    Node *next = n->next;
    std::printf("drop %d\n", n->value);
    std::free(n);
    n = next;
  }
  // Counted once per chain, not per node, so deleters() reports 3: two int blocks and one chain.
  ++freed;
}

bool descending(int a, int b) { return a > b; }
// Without the alphabetical tie-break the map would treat "pear" and "kiwi" as the same key, since
// neither is shorter.
bool byLength(const std::string &a, const std::string &b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}
// priority_queue keeps its greatest element on top, so the reversed comparison makes the smallest
// number come out first: one, three, five.
bool cheaper(const std::pair<int, std::string> &a, const std::pair<int, std::string> &b) {
  return a.first > b.first;
}

int twice(int x) { return 2 * x; }
int square(int x) { return x * x; }

void deleters() {
  {
    std::unique_ptr<int, void (*)(int *)> ints(static_cast<int *>(std::malloc(2 * sizeof(int))), freeInts);
    ints.get()[0] = 4;
    ints.get()[1] = 2;
    std::unique_ptr<int, decltype(&freeInts)> more(static_cast<int *>(std::malloc(2 * sizeof(int))), &freeInts);
    more.get()[0] = 8;
    more.get()[1] = 9;
    // Each node is put in front of the previous ones, so the chain runs 30, 20, 10 and the head
    // prints 30.
    Node *chain = nullptr;
    for (int i = 1; i <= 3; ++i) {
      Node *n = static_cast<Node *>(std::malloc(sizeof(Node)));
      n->value = i * 10;
      n->next = chain;
      chain = n;
    }
    // Locals are destroyed in reverse order: this chain first, then the block with 8 9, then 4 2.
    std::unique_ptr<Node, void (*)(Node *)> owner(chain, freeChain);
    std::printf("head %d\n", owner->value);
  }
  std::printf("freed %d\n", freed);
}

void comparisons() {
  std::set<int, bool (*)(int, int)> down(descending);
  for (int x : {3, 9, 1, 7})
    down.insert(x);
  for (int x : down)
    std::printf("%d ", x);
  std::map<std::string, int, bool (*)(const std::string &, const std::string &)> words(byLength);
  // The right side of the assignment is evaluated before words[w] inserts the key, so numbering
  // starts at 0: pear=0, fig=1, banana=2, kiwi=3.
  for (const char *w : {"pear", "fig", "banana", "kiwi"})
    words[w] = static_cast<int>(words.size());
  for (const auto &[w, n] : words)
    std::printf("%s=%d ", w.c_str(), n);
  std::priority_queue<std::pair<int, std::string>, std::vector<std::pair<int, std::string>>,
                      bool (*)(const std::pair<int, std::string> &, const std::pair<int, std::string> &)>
      queue(cheaper);
  queue.push({5, "five"});
  queue.push({1, "one"});
  queue.push({3, "three"});
  while (!queue.empty()) {
    std::printf("%s ", queue.top().second.c_str());
    queue.pop();
  }
  std::printf("\n");
}

void storedForTheProgram() {
  // Applied in order, the steps turn 3 into 6, 36 and 72.
  std::vector<int (*)(int)> steps{twice, square, &twice};
  int x = 3;
  for (auto step : steps)
    x = step(x);
  std::printf("x %d\n", x);
}

int main() {
  deleters();
  comparisons();
  storedForTheProgram();
  return 0;
}
