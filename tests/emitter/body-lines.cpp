// Diagnostics inside converted bodies name the line of the source: the
// conversion adds lines (string literals, new, unions, lambdas) and drops
// others (comments, blank lines, statements spread over several lines), and
// a #line directive puts the count back where it drifts, in methods
// defined in their class as in functions.  Each planted
// statement below is harmless to the converter but an error to a compiler
// with -Werror; the converted file is compiled, and each diagnostic must
// name this file and the planted line.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: not %rt-cxx -fsyntax-only -fno-caret-diagnostics %t.cpp 2>&1 | FileCheck %s -DFILE=%{src} --implicit-check-not=error:
// RUN: not %rt-gxx -fsyntax-only -fno-diagnostics-show-caret %t.cpp 2>&1 | FileCheck %s -DFILE=%{src} --implicit-check-not=error:

#include <cstdio>
#include <cstring>

union Value { int i; float f; };
struct Node { int v; Node *next; };

int walk(Node *head, const char *tag) {
  Node *extra = new Node{7, head};
  char buf[16];
  strcpy(buf, "abc");

  Value val;
  val.i = 4;
  const char *names[] = {"one",
                         "two",
                         "three"};
  int total = 0;
  for (Node *p = extra;
       p != nullptr;
       p = p->next) {
    total += p->v;
  }
  auto add = [&](int k) {
    total += k;

    total == 9; // CHECK: [[FILE]]:[[@LINE]]:{{[0-9]+}}: error:
    return total;
  };
  add(val.i);
  switch (total) {
  case 1:
    total++;
    break;
  default:
    break;
  }
  if (tag)
    printf("%s %s %zu\n",
           tag, names[1],
           strlen(buf));
  delete extra;
  total == 3; // CHECK: [[FILE]]:[[@LINE]]:{{[0-9]+}}: error:
  if (total > 2) {
    Value other;
    other.f = 1.5f;
    total += int(other.f) + strlen("a literal");
  }
  total != 1; // CHECK: [[FILE]]:[[@LINE]]:{{[0-9]+}}: error:
  return total;
}

struct Owner {
  struct Inner {
    Node *at;
    int get() {
      Node *q = new Node{1, at};
      q->v == 1; // CHECK: [[FILE]]:[[@LINE]]:{{[0-9]+}}: error:
      return q->v;
    }
  };
  Node *head = nullptr;
  const char *label = "owner";
  int count() {
    int n = 0;
    for (Node *p = head;
         p;
         p = p->next)
      n++;
    n == 2; // CHECK: [[FILE]]:[[@LINE]]:{{[0-9]+}}: error:
    return n;
  }
};
