// Pointers to locals: out-parameters, swapping, walking arrays with
// pointer arithmetic, pointers to pointers, pointers to const, returned
// pointers, null checks and pointers to functions convert and print what
// the original prints.
// RUN: %e2e %s

#include <cstdio>

void swap(int *a, int *b) {
  int t = *a;
  *a = *b;
  *b = t;
}

void divide(int n, int d, int *quotient, int *remainder) {
  *quotient = n / d;
  // A null remainder means the caller doesn't want it, as in divide(9, 4, &only, nullptr), which
  // stores just 2. The quotient pointer has no such check and must be valid.
  if (remainder)
    *remainder = n % d;
}

// Sums the half-open range, so last is never read and first == last gives 0; values + 1 to values
// + 3 adds 8 and 15.
int sum(const int *first, const int *last) {
  int s = 0;
  for (const int *p = first; p != last; ++p)
    s += *p;
  return s;
}

int *largest(int *values, int n) {
  // Null marks that nothing has been chosen yet, so an n of zero or less returns null. The strict
  // comparison keeps the first of equal maxima.
  int *best = nullptr;
  for (int i = 0; i < n; i++)
    if (!best || values[i] > *best)
      best = &values[i];
  return best;
}

void bump_all(int **cells, int n) {
  for (int i = 0; i < n; ++i)
    **(cells + i) += 10;
}

double scale(double *v, double by) {
  *v *= by;
  return *v;
}

int twice(int x) { return 2 * x; }
int square(int x) { return x * x; }

int apply(int (*f)(int), int x) { return f(x); }

int main() {
  int a = 1, b = 2;
  swap(&a, &b);
  int q = 0, r = 0;
  divide(17, 5, &q, &r);
  int only = 0;
  divide(9, 4, &only, nullptr);
  printf("%d %d %d %d %d\n", a, b, q, r, only);

  int values[6] = {4, 8, 15, 16, 23, 42};
  int *p = values;
  int *end = values + 6;
  printf("%d %d %d\n", sum(p, end), sum(values + 1, values + 3), (int)(end - p));
  // The result points into values, so writing -1 replaces the 42 and the next search finds 23.
  int *big = largest(values, 6);
  *big = -1;
  printf("%d %d %d\n", values[5], *largest(values, 6), p[2]);

  int *cells[3] = {&a, &b, &values[0]};
  // After the swap a is 2 and b is 1; they become 12 and 11, and values[0] goes from 4 to 14.
  bump_all(cells, 3);
  int **pp = &cells[1];
  printf("%d %d %d %d\n", a, b, values[0], **pp);

  double d = 1.5;
  double *dp = &d;
  double scaled = scale(dp, 4.0);
  printf("%.2f %.2f\n", scaled, d);

  const int limit = 3;
  const int *cp = &limit;
  int (*op)(int) = twice;
  printf("%d %d %d\n", apply(op, *cp), apply(square, 5), op == twice);
  op = square;
  printf("%d %d\n", op(7), p == values && big != nullptr);
  return 0;
}
