// Functions returning a pointer to a function or to an array: the returned
// type cannot be spelt in front of the name.
// RUN: %e2e %s
#include <cstdio>

static void shout(int *p) { printf("shout %d\n", *p); }
static void whisper(int *p) { printf("whisper %d\n", *p + 1); }
void (*get_handler(int which))(int *) { return which ? shout : whisper; }

int (*later(int))(int);
static int twice(int v) { return 2 * v; }
int main() {
  int v = 5;
  get_handler(1)(&v);
  get_handler(0)(&v);
  void (*h)(int *) = get_handler(1);
  h(&v);
  printf("%d\n", later(0)(4));
  return 0;
}
int (*later(int))(int) { return twice; }
