// Statements whose effects must survive conversion: the operand of a
// delete is still evaluated (the runtime frees nothing), out-of-class
// function-try-blocks keep their handlers, members of local classes open
// their own proxy, GNU statement expressions convert their statements, and
// a braced aggregate with a destructor is built once.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <cstdio>

struct Stack {
  int *items[8];
  int n = 0;
  void push(int *p) { items[n++] = p; }
  int *pop() { return items[--n]; }
};

int fail(int v) {
  if (v < 0)
    throw v;
  return v;
}
int twice(int *p) { return *p * 2; }

struct Guarded {
  int value;
  Guarded(int v);
  int checked(int k);
};
Guarded::Guarded(int v) try : value(fail(v)) {
  printf("built %d\n", value);
} catch (int e) {
  printf("ctor caught %d\n", e);
}
// CHECK:      Guarded::Guarded(::boost::node_proxy const & __y, int v) try
// CHECK-NEXT: : value(fail(__y(), v))
int Guarded::checked(int k) try {
  return fail(k) + twice(&value);
} catch (int e) {
  return e;
}

void report() {
  struct Scope {
    int id;
    ~Scope() { printf("leave %d -> %d\n", id, twice(&id)); }
    int get() { return twice(&id); }
  };
  Scope s{21};
  printf("scope %d\n", s.get());
  // CHECK: Scope s = Scope{__y(), 21};
}

int main() {
  Stack st;
  st.push(new int(1));
  st.push(new int(2));
  st.push(new int(3));
  delete st.pop();
  int *cells[3] = {new int(4), new int(5), new int(6)};
  int i = 0;
  delete cells[i++];
  delete[] new int[2];
  int *kept = cells[1];
  delete kept;
  printf("left %d next %d\n", st.n, i);
  // CHECK: (void)(st.pop(__y())); // delete is a no-op for brelm_ptr

  try {
    Guarded bad(-7);
  } catch (int e) {
    printf("rethrown %d\n", e);
  }
  Guarded good(4);
  printf("checked %d %d\n", good.checked(1), good.checked(-2));

  report();

  int x = 5;
  int y = ({
    int t = twice(&x);
    t + 1;
  });
  printf("statement expression %d\n", y);
  // CHECK: int t = twice(__y(), ::boost::brelm_ptr<int>{__y(), &x});
}
