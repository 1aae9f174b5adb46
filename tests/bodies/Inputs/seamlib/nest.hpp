// A library class whose initializer-list constructor takes its own type:
// the depth of nesting and the count of elements show how a brace list
// was read.
#pragma once
#include <initializer_list>
struct Nest {
  int depth, count;
  Nest(int) : depth(0), count(1) {}
  Nest(std::initializer_list<Nest> l)
      : depth(1 + (l.size() ? l.begin()->depth : 0)), count((int)l.size()) {}
};
