// A library kept out of the conversion that the including file configures
// with macros: a switch that supplies an entry point, a value, and a
// function-like hook.
#pragma once
#include <cstdio>
#ifndef CFG_LIMIT
#define CFG_LIMIT 3
#endif
#ifdef CFG_LOUD
inline const char *cfg_mode() { return "loud"; }
#else
inline const char *cfg_mode() { return "quiet"; }
#endif
#ifdef CFG_SCALE
inline int cfg_scaled(int v) { return CFG_SCALE(v); }
#else
inline int cfg_scaled(int v) { return v; }
#endif
inline int cfg_limit() { return CFG_LIMIT; }
int run(int *values, int n);
#ifdef CFG_IMPLEMENT_MAIN
int main() {
  int values[] = {4, 5, 6, 7, 8};
  return run(values, 5);
}
#endif
