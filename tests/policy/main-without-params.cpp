// main without parameters has no parameters item.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
int main() { return 0; }
// CHECK:      /* vultix: VULTIX_NO_PROXY (main), VULTIX_CONVERTED_BODY */
// CHECK:      int main(){{$}}
