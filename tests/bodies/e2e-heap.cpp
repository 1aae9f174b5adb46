// Heap allocation end to end: the road of one file (a pointer initialised
// by new, written, deleted, its value passed to a converted function),
// objects and arrays of fixed and run-time bound with and without braced
// initialisers (aggregates too), linked structures, standard owners and make functions, and
// placement new; plus the examples/hello.cpp program.
// RUN: %e2e %s
// RUN: %e2e %S/../../examples/hello.cpp
#include <cstdio>
#include <memory>
#include <new>

int g(int v) { return v * 2; }

int road() {
  int *p = new int;
  *p = 3;
  int v = *p;
  delete p;
  return g(v);
}

struct Node {
  Node(int v, Node *next) : value(v), next(next) {}
  int value;
  Node *next;
};

struct Counter {
  Counter() : n(7) {}
  explicit Counter(int n) : n(n) {}
  int n;
};

int sum(const Node *n) {
  int total = 0;
  for (; n; n = n->next)
    total += n->value;
  return total;
}

int main() {
  std::printf("road %d\n", road());

  int *one = new int(5);
  int *braced = new int{6};
  int *three = new int[3]{1, 2, 3};
  int *partial = new int[4]{9};
  int n = 5;
  int *runtime = new int[n];
  int *runtimeInit = new int[n]{4, 5};
  for (int i = 0; i < n; ++i)
    runtime[i] = i * i;
  std::printf("%d %d | %d %d %d | %d %d %d %d\n", *one, *braced, three[0],
              three[1], three[2], partial[0], partial[1], partial[2],
              partial[3]);
  std::printf("%d %d | %d %d %d\n", runtime[4], runtime[2], runtimeInit[0],
              runtimeInit[1], runtimeInit[4]);
  delete one;
  delete braced;
  delete[] three;
  delete[] partial;
  delete[] runtime;
  delete[] runtimeInit;

  Node *list = nullptr;
  for (int i = 1; i <= 4; ++i)
    list = new Node(i, list);
  std::printf("list %d first %d\n", sum(list), list->value);

  Counter *counters = new Counter[3];
  Counter *single = new Counter(11);
  std::printf("counters %d %d %d\n", counters[0].n, counters[2].n, single->n);

  std::unique_ptr<Counter> owned(new Counter(21));
  auto made = std::make_unique<Counter>(22);
  auto shared = std::make_shared<Counter>();
  std::printf("owners %d %d %d\n", owned->n, made->n, shared->n);

  alignas(Counter) unsigned char buffer[sizeof(Counter)];
  Counter *placed = new (buffer) Counter(31);
  std::printf("placed %d\n", placed->n);
  placed->~Counter();

  struct Pair { int a; int *p; };
  int x = 50;
  int *zero = new int();
  Pair *pair = new Pair{1, &x};
  Pair *pairs = new Pair[2]{{2, &x}, {3, nullptr}};
  Pair *empty = new Pair{};
  std::printf("aggregates %d %d %d %d %d %d\n", *zero, *pair->p, pairs[0].a,
              pairs[1].p == nullptr, empty->a, empty->p == nullptr);

  int **cells = new int *[2];
  cells[0] = new int(40);
  cells[1] = new int(41);
  std::printf("cells %d %d\n", *cells[0], *cells[1]);
  return 0;
}
