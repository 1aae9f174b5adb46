// New-expressions and casts in the shapes real code writes them: arrays of
// row pointers, value-initialised buffers, aggregates initialised with
// parentheses (C++20) on the heap, in variables and with fewer values than
// members, aggregates with array members through new, polymorphic casts of
// pointers and references, and const_cast through two levels of pointers.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <cstdio>
#include <cstring>
#include <typeinfo>

struct Point {
  int x, y;
};
struct Named {
  const char *name;
  int n;
  int *p;
};
struct Shape {
  virtual ~Shape() {}
  virtual int sides() const = 0;
};
struct Tri : Shape {
  int sides() const override { return 3; }
};
struct Quad : Shape {
  int sides() const override { return 4; }
};
struct Bag {
  int items[4];
  const char *name;
};
struct Node {
  int v;
  Node *kids[2];
};

static int count_nonnull(Node **nodes, int n) {
  int c = 0;
  for (int i = 0; i < n; ++i)
    c += nodes[i] != nullptr;
  return c;
}

static int length_of_first(const char *const *names) {
  char **writable = const_cast<char **>(names);
  return writable ? (int)strlen(writable[0]) : -1;
}

int main() {
  int n = 3;
  int **rows = new int *[n];
  for (int i = 0; i < n; ++i) {
    rows[i] = new int[i + 1]();
    rows[i][i] = i * 11;
  }
  printf("rows %d %d %d\n", rows[0][0], rows[1][1], rows[2][0] + rows[2][2]);
  for (int i = 0; i < n; ++i)
    delete[] rows[i];
  delete[] rows;

  char *buf = new char[16]();
  strcpy(buf, "zeroed");
  printf("%s %d\n", buf, buf[15]);
  delete[] buf;

  Point *p = new Point(1, 2);
  // CHECK: new (__y()) ::boost::node<Point>{__y(), 1, 2}
  Point *half = new Point(5);
  Point local(3, 4);
  // CHECK: Point local = Point{__y(), 3, 4};
  Point short_(6);
  Named nm("nm", 3);
  Named *hn = new Named("heap");
  printf("paren %d %d %d %d %d %d %d %d\n", p->x, p->y, half->x, half->y, local.x, local.y,
         short_.x, short_.y);
  printf("named %s %d %d %s %d %d\n", nm.name, nm.n, nm.p == nullptr, hn->name, hn->n,
         hn->p == nullptr);

  Bag *bag = new Bag{{1, 2, 3, 4}, "bag"};
  Bag *empty = new Bag();
  printf("bag %s %d %d %d\n", bag->name, bag->items[3], empty->items[0], empty->name == nullptr);

  Node **nodes = new Node *[4]();
  nodes[1] = new Node{7, {nullptr, nullptr}};
  nodes[3] = new Node();
  nodes[3]->kids[0] = nodes[1];
  printf("nodes %d kid %d\n", count_nonnull(nodes, 4), nodes[3]->kids[0]->v);

  Shape *shapes[] = {new Tri, new Quad, new Tri};
  int total = 0;
  for (Shape *s : shapes) {
    if (Quad *quad = dynamic_cast<Quad *>(s))
      total += 100 * quad->sides();
    else
      total += s->sides();
  }
  printf("total %d\n", total);
  try {
    Quad &wrong = dynamic_cast<Quad &>(*shapes[0]);
    printf("unexpected %d\n", wrong.sides());
  } catch (const std::bad_cast &) {
    printf("bad cast\n");
  }

  const char *names[] = {"first", "second"};
  printf("first %d null %d\n", length_of_first(names), length_of_first(nullptr));
  void *vp = static_cast<void *>(p);
  const Point *cp = static_cast<Point *>(vp);
  const_cast<Point *>(cp)->x = 42;
  printf("x %d\n", p->x);
  return 0;
}
