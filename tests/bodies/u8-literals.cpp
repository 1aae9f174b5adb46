// A u8 literal is an array of char before C++20 and of char8_t from C++20
// on.  The output is built as C++20, so a source of an earlier standard
// gets its u8 literals as ordinary ones of the same UTF-8 bytes, and
// still hands them to std::string and char pointers; a C++20 source keeps
// the prefix.
// RUN: %vultix %s -- -std=c++17 > %t.cpp
// RUN: grep -v '^#line' %t.cpp | FileCheck %s
// RUN: %rt-cxx %t.cpp -o %t && %t | FileCheck %s --check-prefix=OUT
// RUN: %vultix %s -- -std=c++20 -DCXX20 | grep -v '^#line' | FileCheck %s --check-prefix=CXX20
#include <cstdio>
#include <string>

int main() {
#ifndef CXX20
  std::string s(u8"h\u00e9llo");
  // CHECK: std::string s("h{{.*}}llo");
  const char *p = u8"ab";
  // CHECK: ::boost::brelm_array<char const, 3>{{.*}}{"ab"}
  printf("%zu %s %s\n", s.size(), s.c_str(), p);
  // OUT: 6 h{{.*}}llo ab
#else
  const char8_t *q = u8"cd";
  // CXX20: ::boost::brelm_array<char8_t const, 3>{{.*}}{u8"cd"}
  printf("%d\n", q[1]);
#endif
  return 0;
}
