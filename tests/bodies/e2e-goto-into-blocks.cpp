// Jumps into a block: a goto from outside to a label inside, and a case
// label of a switch inside a nested block of its body.  The jump may not
// pass over the block's proxy.
// RUN: %e2e %s
#include <cstdio>

static int run(int x, int n) {
  int *p = &x;
  if (x == 0)
    goto inside;
  if (n == 0) {
  inside:
    x++;
    *p += 10;
  }
  for (int i = 0; i < 2; i++) {
    if (x > 100)
      goto deeper;
    {
      {
      deeper:
        x += i;
      }
    }
  }
  return x;
}

static int pick(int k) {
  int r = 0;
  switch (k) {
  case 0: {
    r = 1;
  case 1:
    r += 2;
    break;
  }
  default:
    r = -1;
  }
  return r;
}

int main() {
  printf("%d %d %d\n", run(0, 1), run(1, 0), run(200, 1));
  printf("%d %d %d\n", pick(0), pick(1), pick(2));
  return 0;
}
