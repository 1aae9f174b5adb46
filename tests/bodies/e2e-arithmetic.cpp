// Free functions over int, double and char: recursion, loops, switch,
// casts, compound assignments, precedence, sizeof and the conditional
// operator convert and print what the original prints.
// RUN: %e2e %s

#include <cstdio>

// Small helpers take fixed arguments from main, which prints their results. Only factorial touches
// shared state: it adds one to this counter per call, so main finishes both computations (5 + 10 =
// 15 calls) before printing it.
static int calls = 0;

long factorial(int n) {
  ++calls;
  return n <= 1 ? 1L : n * factorial(n - 1);
}

int fib(int n) {
  int a = 0, b = 1;
  // Here a is fib(i) and b is one step ahead, so n = 46 already overflows int although fib(46)
  // itself fits.
  for (int i = 0; i < n; ++i) {
    int t = a + b;
    a = b;
    b = t;
  }
  return a;
}

double mean(double x, double y, double z) { return (x + y + z) / 3.0; }

char rotate(char c, int by) {
  if (c >= 'a' && c <= 'z')
    return (char)('a' + (c - 'a' + by) % 26);
  if (c >= 'A' && c <= 'Z')
    return static_cast<char>('A' + (c - 'A' + by) % 26);
  return c;
}

const char *grade(int score) {
  switch (score / 10) {
  case 10:
  case 9:
    return "A";
  case 8:
    return "B";
  // The braces end borderline's scope before default; a jump to that label past its initialiser
  // would not compile.
  case 7: {
    int borderline = score % 10 >= 8;
    return borderline ? "B-" : "C";
  }
  default:
    break;
  }
  return "F";
}

int bits(unsigned v) {
  int count = 0;
  while (v) {
    count += v & 1u;
    v >>= 1;
  }
  return count;
}

int main() {
  long f5 = factorial(5), f10 = factorial(10);
  printf("%ld %ld %d\n", f5, f10, calls);
  printf("%d %d %d\n", fib(1), fib(10), fib(20));
  printf("%.3f %.3f\n", mean(1, 2, 4), mean(-1.5, 0.25, 2e2));
  printf("%c%c%c %c\n", rotate('a', 1), rotate('Z', 2), rotate('m', 13), rotate('!', 3));
  printf("%s %s %s %s %s\n", grade(100), grade(85), grade(79), grade(71), grade(12));
  int a = 7, b = 3, c = 2;
  int x = (a + b) * c - a / b % c;
  int y = -(a - b) * -c;
  int z = (a, b + c);
  unsigned u = 0xF0u | 0x0Fu;
  long l = 1L << 40;
  double d = (double)a / b;
  int i = (int)2.99 + (int)-2.99;
  // From 20, x goes through 23, 22, 44, 14, 0 and 5, the value the return tests.
  x += 3;
  x -= 1;
  x *= 2;
  x /= 3;
  x %= 7;
  x ^= 5;
  printf("%d %d %d %u %ld %.4f %d %d\n", x, y, z, u, l, d, i, bits(u));
  printf("%d %d %d\n", (int)sizeof(long), (int)sizeof a, a > b ? a - b : b - a);
  return x == 5 ? 0 : 4;
}
