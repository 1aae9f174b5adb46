// Control flow: exceptions thrown, rethrown and caught, a
// function-try-block, the noexcept operator, goto, GNU case ranges, static
// locals, nested blocks that shadow, condition variables and range-for
// loops convert and print what the original prints.
// RUN: %e2e %s

#include <cstdio>

int check(int x) {
  if (x < 0)
    throw x;
  return x * 2;
}

int guarded(int x) try {
  return check(x);
} catch (int e) {
  printf("guarded caught %d\n", e);
  return e - 100;
}

int relay(int x) {
  int result = 0;
  try {
    try {
      result = check(x);
    } catch (...) {
      result = -1;
      throw;
    }
  } catch (int e) {
    result += e;
  }
  return result;
}

void calm() noexcept {}
void anxious() {}

const char *bucket(int v) {
  switch (v) {
  case 0 ... 9:
    return "small";
  case 10 ... 99:
    return "medium";
  default:
    return "large";
  }
}

int counter() {
  static int n = 0;
  return ++n;
}

int search(int target) {
  int steps = 0;
  for (int i = 0; i < 10; ++i)
    for (int j = 0; j < 10; ++j) {
      ++steps;
      if (i * j == target)
        goto found;
    }
  return -1;
found:
  return steps;
}

int next_down(int x) { return x > 0 ? x - 1 : 0; }

int main() {
  printf("%d %d\n", guarded(3), guarded(-4));
  printf("%d %d\n", relay(5), relay(-7));
  printf("%d %d %d\n", (int)noexcept(calm()), (int)noexcept(anxious()),
         (int)noexcept(check(1)));
  printf("%s %s %s\n", bucket(3), bucket(42), bucket(1000));
  counter();
  counter();
  printf("%d %d %d\n", counter(), search(12), search(1000));

  int x = 1;
  {
    int x = 10;
    x += 5;
    printf("inner %d\n", x);
  }
  int total = 0;
  while (int step = next_down(x + 3)) {
    total += step;
    x = step - 3;
  }
  int values[4] = {3, 1, 4, 1};
  for (int v : values)
    total += v;
  for (int &v : values)
    v *= 2;
  if (int last = values[3]; last > 1)
    total += last;
  printf("%d %d %d\n", x, total, values[2]);
  return 0;
}
