// Literals, arrays and pointers handed to functions of a library kept out
// of the conversion that take character pointers and have function
// templates of the same name beside them: the function the original chose
// is chosen again (a member, an operator and a free function), from a
// literal, a converted pointer, a pointer into an array and an element of
// an array of strings.
// RUN: env VULTIX_FILTER1='USER;Inputs/seamlib/;INCLUDE' %e2e %s
#include <cstdio>

#include "Inputs/seamlib/overloads.hpp"

static void literals() {
  olib::Named n;
  n * "star";
  std::printf("literals: %s", n.name);
  n.set("set");
  std::printf(" %s %d %d\n", n.name, n.parts, olib::length("four"));
}

static void arraysAndPointers() {
  char buf[16] = "buffer";
  const char *p = buf + 2;
  const char *words[] = {"one", "three"};
  olib::Named n;
  const char *q = buf + 1;
  n = n * q;
  int a = olib::length(q);
  n.set(p);
  int b = olib::length(p) + olib::length(words[1]);
  std::printf("arrays: %s %d %d %d\n", n.name, n.parts, a, b);
}

int main() {
  literals();
  arraysAndPointers();
}
