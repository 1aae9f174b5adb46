// Specialisations of library templates: converted arguments rebuild the
// whole argument list, defaults included; std::atomic keeps its raw
// pointer; std::invoke_result_t becomes the runtime's trait; an iterator of
// a library container keeps its spelling.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s --match-full-lines
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp

#include <atomic>
#include <type_traits>
#include <utility>
#include <vector>

std::vector<int *> vp;
std::vector<std::vector<const char *>> nested;
std::vector<int> plain;
std::atomic<int *> raw;
std::pair<int *, std::atomic<int *> *> mixed;
std::vector<int *>::iterator it;
std::invoke_result_t<int (*)(int), int> result;
using Alias = std::vector<int *>;
// CHECK:      std::vector<::boost::brelm_ptr<int>, std::allocator<::boost::brelm_ptr<int>>> vp;
// CHECK:      std::vector<std::vector<::boost::brelm_ptr<const char>, std::allocator<::boost::brelm_ptr<const char>>>, std::allocator<std::vector<::boost::brelm_ptr<const char>, std::allocator<::boost::brelm_ptr<const char>>>>> nested;
// CHECK:      std::vector<int, std::allocator<int>> plain;
// CHECK:      std::atomic<int *> raw;
// CHECK:      std::pair<::boost::brelm_ptr<int>, ::boost::brelm_ptr<std::atomic<int *>>> mixed;
// CHECK:      std::vector<::boost::brelm_ptr<int>, std::allocator<::boost::brelm_ptr<int>>>::iterator it;
// CHECK:      ::boost::proxy_invoke_result_t<int (*)(::boost::node_proxy const &, int), int> result;
// CHECK:      using Alias = std::vector<::boost::brelm_ptr<int>, std::allocator<::boost::brelm_ptr<int>>>;
