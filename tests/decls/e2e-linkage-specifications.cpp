// Functions with C linkage whose bodies use a variable and a function of
// C++ defined after them: what the converter declares ahead of them keeps
// C++ linkage, and a braceless `extern "C"` still applies to its function.
// RUN: %e2e %s
#include <cstdio>

extern "C" int c_fn(int);
extern int counter;
int helper(int v);

extern "C" int c_fn(int v) { return v + counter + helper(1); }

extern "C" {
int c_block(int v) { return v * counter; }
}

int counter = 4;
int helper(int v) { return v * 10; }

int main() {
  printf("%d %d\n", c_fn(1), c_block(2));
  return 0;
}
