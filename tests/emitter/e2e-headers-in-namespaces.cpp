// A header that is not converted, included inside a namespace: its include
// line moves to the top of the output, where what it declares is global;
// the converted code still names it through the namespace.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// CHECK: #include <sys/time.h>
// CHECK: namespace app { {{.*}}using ::gettimeofday; {{.*}}}
#include <cstdio>

namespace app {
#include <sys/time.h>
int now() {
  struct timeval tv;
  gettimeofday(&tv, 0);
  struct timezone *zone = 0;
  timeval copy = tv;
  return zone == 0 && copy.tv_sec > 0;
}
} // namespace app

int main() {
  printf("%d\n", app::now());
  return 0;
}
