// Values handed to a class kept out of the conversion by a filter rule:
// brace lists for its initializer-list constructor keep their nesting in a
// variable (direct and copy list-initialisation), a member initialiser, a
// new-expression, an argument and a standard container of containers; a
// converted class of the same shape takes the proxy first and its list
// after it.
// RUN: env VULTIX_FILTER1='USER;Inputs/seamlib/;INCLUDE' %e2e %s
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "Inputs/seamlib/nest.hpp"

struct Own {
  int depth, count;
  Own(int) : depth(0), count(1) {}
  Own(std::initializer_list<Own> l)
      : depth(1 + (l.size() ? l.begin()->depth : 0)), count((int)l.size()) {}
};

static int code(const Nest &n) { return n.depth * 10 + n.count; }

struct Holder {
  Nest n;
  Holder() : n{{1, 2}, {3, 4}, {5}} {}
};

static void initializerLists() {
  Nest direct{{1, 2}, {3, 4}};
  Nest copied = {{1}, {2, 3}, 4};
  Own own{{1, 2}, {3, 4}};
  Nest *heap = new Nest{{1, 2}, {3}};
  std::vector<std::vector<int>> rows{{1, 2}, {3}};
  std::printf("direct %d copied %d own %d/%d heap %d member %d argument %d\n",
              code(direct), code(copied), own.depth, own.count, code(*heap),
              code(Holder().n), code({{1, 2}}));
  std::printf("rows %zu %zu %zu\n", rows.size(), rows[0].size(), rows[1].size());
  delete heap;
}

int main() {
  initializerLists();
}
