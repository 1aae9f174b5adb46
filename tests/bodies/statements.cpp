// Statements of converted bodies: declarations, branches and loops with
// their condition variables and init-statements, range-for loop
// variables, handlers, local classes and typedefs, and the conversion of
// returned pointers.  Nothing the source declares is dropped.  The output
// compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
#include <ranges>
#include <vector>

int *raw_global __attribute__((annotate("vultix::raw")));
int next(int x) { return x - 1; }

// Declarators of one plain type share a declaration; a declarator whose
// type differs from the first's (a reference), or is converted, gets its
// own.
int declarations() {
  int i = 1, j = 2;
  int k = 3, &r = k, *p = &k;
  int m = 0, n[2] = {4, 5};
  return i + j + r + *p + m + n[1];
}
// CHECK:        int i = 1, j = 2;
// CHECK:        int k = 3;
// CHECK:        int & r = k;
// CHECK:        ::boost::brelm_ptr<int> p = ::boost::brelm_ptr<int>{__y(), &k};
// CHECK:        int m = 0;
// CHECK:        ::boost::brelm_array<int , 2> n = {{.*}};

// Branches and loops.  A GNU case range keeps its upper bound; the
// condition variables of for and while are declared where they were.
int control(int x) {
  switch (x) {
  case 1 ... 3:
    x = 0;
    break;
  }
  for (int a = 0, b = 1; int c = next(x); ++a)
    x = c + a + b;
  while (int w = next(x))
    x = w;
  if (int y = x; y > 0)
    x = y;
  if (x == 1)
    x = 2;
  else if (x == 2)
    x = 3;
  else
    x = 4;
  do
    x--;
  while (x > 0);
  return x;
}
// CHECK:            case 1 ... 3:
// CHECK-NEXT:                x = 0;
// CHECK-NEXT:            break;
// CHECK:        for (int a = 0, b = 1; int c = next(__y(), x); ++a)
// CHECK-NEXT:            x = c + a + b;
// CHECK-NEXT:        while (int w = next(__y(), x))
// CHECK-NEXT:            x = w;
// CHECK-NEXT:        if (int y = x; y > 0)
// CHECK-NEXT:            x = y;
// CHECK-NEXT:        if (x == 1)
// CHECK-NEXT:            x = 2;
// CHECK-NEXT:        else
// CHECK-NEXT:#line 48 "{{.*}}"
// CHECK-NEXT:            if (x == 2)
// CHECK-NEXT:                x = 3;
// CHECK-NEXT:            else
// CHECK-NEXT:                x = 4;
// CHECK-NEXT:        do
// CHECK-NEXT:            x--;
// CHECK-NEXT:        while (x > 0);

// Range-for loop variables: the written auto form, references to const,
// rvalue references (which bind only to what the range yields by value),
// and the C++20 init-statement.
int ranges(std::vector<int> &v) {
  int x = 0;
  for (auto &e : v)
    e++;
  for (const int &e : v)
    x += e;
  for (int &&e : std::views::iota(1, 3))
    x += e;
  for (int base = 10; int e : v)
    x += base + e;
  return x;
}
// CHECK:        for (auto & e : v)
// CHECK:        for (int const & e : v)
// CHECK:        for (int && e : std::ranges::views::iota(1, 3))
// CHECK:        for (int base = 10; int e : v)

// Handlers, local classes and typedefs.
int locals(int x) {
  try {
    x++;
  } catch (int) {
    x--;
  } catch (...) {
  }
  struct Local { int q; } loc{1};
  using Int = int;
  typedef int *IntPtr;
  Int z = loc.q;
  return x + z;
}
// CHECK:        catch (int)
// CHECK:        catch (...)
// CHECK:        struct Local
// CHECK:        Local loc = Local{__y(), 1};
// CHECK:        using Int = int;
// CHECK:        typedef ::boost::brelm_ptr<int> IntPtr;
// CHECK:        Int z = loc.q;

// Returned pointers: a raw pointer or an array becomes the smart pointer,
// a converted pointer stays as it is.
int *raw_ret() { return raw_global; }
int *array_ret() {
  static int a[2];
  return a;
}
int *pass_ret(int *p) { return p; }
// CHECK:        return ::boost::make<::boost::brelm_ptr<int>>()(__y(), raw_global);
// CHECK:        return ::boost::make<::boost::brelm_ptr<int>>()(__y(), a);
// CHECK:        return p;
