// A string literal given to a non-const `char *`, which C-style code does
// (and which C++ accepts with a warning): as an argument, as the
// initialiser of a local or global variable, and assigned to one.  The
// pointer reads the literal's characters; nothing writes through it.
// RUN: %e2e %s
#include <cstdint>
#include <cstdio>

static void report(uint64_t value, char *name, int flag) {
  printf("%s %d %c\n", name, (int)value + flag, name[1]);
}

static char *label = "global";

int main() {
  report(5, "g_3", 1);
  char *step = "=";
  printf("%s %s\n", step, label);
  step = "H";
  label = "other";
  printf("%s %s\n", step, label);
  char *later;
  later = "xy";
  report(1, later, 2);
  return 0;
}
