// A container template whose nested node holds the element by value, used
// with a class written after the template: instantiation mode defines that
// class before the specialisation (not inside it, where the nested node
// asks for it), and a method of that class that calls through a pointer to
// the specialisation is defined once the specialisation is.
// RUN: %e2e %s
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 | grep -v -e '^#line' -e '^ *$' | FileCheck %s

#include <cstdio>

template <class K> class Box {
  struct Node {
    K key;
    Node *next;
  };
  struct Chain {
    Node first[1];
  };
  Node *root = nullptr;
  int n = 0;

public:
  void put(const K &k) { root = new Node{k, root}, ++n; }
  int sum() const {
    int s = 0;
    for (Node *p = root; p; p = p->next)
      s += p->key.x;
    return s;
  }
  int chained(const K &k) const {
    Chain c{{{k, nullptr}}};
    return c.first[0].key.y;
  }
};

struct Point {
  int x, y;
  Box<Point> *owner;
  int viaOwner() const { return owner->sum() + y; }
};

namespace geo {
struct Cell {
  int x, y;
};
} // namespace geo

int main() {
  Box<Point> b;
  b.put(Point{1, 2, &b});
  b.put(Point{3, 4, &b});
  Point p{5, 6, &b};
  Box<geo::Cell> cells;
  cells.put(geo::Cell{7, 8});
  std::printf("%d %d %d %d %d\n", b.sum(), p.viaOwner(), b.chained(p),
              cells.sum(), cells.chained(geo::Cell{0, 9}));
}

// CHECK:      {{^}}struct Point{{$}}
// CHECK:      int viaOwner(::boost::node_proxy const & __y) const;
// CHECK:      {{^}}struct Box<Point>{{$}}
// CHECK:      {{^}}inline int Point::viaOwner(::boost::node_proxy const & __y) const
// CHECK:      {{^ *}}struct Cell{{$}}
// CHECK:      {{^}}struct Box<geo::Cell>{{$}}
