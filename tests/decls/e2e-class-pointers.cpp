// Classes that refer to each other through pointers, declared ahead of
// their definitions (a union among them), methods defined out of class, a
// class in an anonymous namespace and a local class: converted with and
// without the forward-declaration block and with flattening, they behave
// as the original.
// RUN: %e2e %s
// RUN: env VULTIX_PREPASS=1 %e2e %s
// RUN: env VULTIX_PREPASS=1 VULTIX_FLATTEN=1 %e2e %s

#include <cstdio>
namespace geo {
class Edge;
union Tag;
class Vertex {
public:
  Vertex(int id);
  void link(Edge *e);
  int degree() const;
  Edge *first() const { return edges[0]; }
  int id;
  Tag *tag;
private:
  Edge *edges[4];
  int count;
};
union Tag { int code; float weight; };
class Edge {
public:
  Edge(Vertex *a, Vertex *b);
  Vertex *other(const Vertex *v) const;
  Vertex *from, *to;
};
}  // namespace geo

namespace {
struct Local { int k; };
int helper(Local *l) { return l->k; }
}

geo::Vertex::Vertex(int id) : id(id), tag(nullptr), edges{}, count(0) {}
void geo::Vertex::link(Edge *e) {
  if (count < 4)
    edges[count++] = e;
}
int geo::Vertex::degree() const { return count; }
geo::Edge::Edge(Vertex *a, Vertex *b) : from(a), to(b) {
  a->link(this);
  b->link(this);
}
geo::Vertex *geo::Edge::other(const Vertex *v) const { return v == from ? to : from; }

int main() {
  struct Counter { int n; void add() { ++n; } };
  Counter c{0};
  geo::Vertex a(1), b(2), d(3);
  geo::Edge e1(&a, &b), e2(&a, &d);
  geo::Tag t;
  t.code = 9;
  a.tag = &t;
  for (int i = 0; i < a.degree(); ++i)
    c.add();
  Local l{4};
  std::printf("%d %d %d %d %d %d\n", a.degree(), b.degree(), e1.other(&a)->id,
              a.first()->other(&a)->id, c.n, a.tag->code + helper(&l));
  return 0;
}
