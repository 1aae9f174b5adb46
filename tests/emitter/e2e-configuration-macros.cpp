// Macros that the program defines and undefines ahead of the headers kept
// out of the conversion configure those headers: the headers see them in
// the converted program too, at the same places, and the printed code,
// whose macros are expanded, does not (a name the program gave a macro is
// free again after the headers).
// RUN: env VULTIX_FILTER1='USER;Inputs/configlib/;INCLUDE' %e2e %s
// RUN: env VULTIX_FILTER1='USER;Inputs/configlib/;INCLUDE' %vultix %s -- -std=c++20 | FileCheck %s
// CHECK: #define CFG_IMPLEMENT_MAIN
// CHECK-NEXT: #define CFG_LOUD 1
// CHECK-NEXT: #define CFG_LIMIT 4
// CHECK-NEXT: #define CFG_SCALE(v) ((v) * 10)
// CHECK-NEXT: #include "Inputs/configlib/config.hpp"
// CHECK-NEXT: #undef CFG_LOUD
// CHECK-NEXT: #include "Inputs/configlib/second.hpp"
// CHECK-NEXT: #undef CFG_IMPLEMENT_MAIN
// CHECK-NEXT: #undef CFG_LIMIT
// CHECK-NEXT: #undef CFG_LOUD
// CHECK-NEXT: #undef CFG_SCALE
#define CFG_IMPLEMENT_MAIN
#define CFG_LOUD 1
#define CFG_LIMIT 4
#define CFG_SCALE(v) ((v) * 10)
#include "Inputs/configlib/config.hpp"
#undef CFG_LOUD
#include "Inputs/configlib/second.hpp"

#define TWICE(x) ((x) * 2)

int run(int *values, int n) {
  int sum = 0;
  for (int *p = values; p != values + n && p - values < cfg_limit(); ++p)
    sum += TWICE(*p);
  std::printf("%s %s %d %d\n", cfg_mode(), second_mode(), sum, cfg_scaled(2));
  return 0;
}
