// main keeps the signature the system calls it with, so argv and what is
// reached from it are raw pointers: handed to converted functions (whole,
// an element, a dereference, an offset) or stored in converted variables,
// they are wrapped into the smart pointer.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: count(__y(), argc, ::boost::brelm_ptr<::boost::brelm_ptr<char>>{__y(), argv})
// CHECK-SAME: first(__y(), ::boost::brelm_ptr<const char>{__y(), argv[0]})
#include <cstdio>
#include <cstring>
int count(int argc, char *argv[]) { int n = 0; for (int i = 0; i < argc; ++i) n += (int)strlen(argv[i]) > 0; return n; }
int first(const char *s) { return s[0] != 0; }
int rest(char **v) { return v[0] != nullptr; }
int main(int argc, char **argv) {
  printf("%d %d %d %d\n", count(argc, argv), first(argv[0]), first(*argv), rest(argv + 1) + (argc > 1));
  const char *prog = argv[0];
  char **all = argv;
  const char *name = strrchr(prog, '/');
  printf("%d %d %d\n", prog != nullptr, all[0] == prog, name != nullptr);
}
