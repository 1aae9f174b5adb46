// Functions, closures, variables and parameters that code outside the
// conversion calls back or writes through keep their plain form: callbacks
// lose the proxy and keep raw parameters, function objects used by system
// templates lose the proxy on their call operator, pointers whose address
// the C library writes through stay raw.
// RUN: env VULTIX_DEBUG_RAWCB=1 %vultix %s -- -std=c++20 2> %t.trace > %t.cpp
// RUN: FileCheck %s --input-file=%t.cpp
// RUN: FileCheck %s --check-prefix=TRACE --input-file=%t.trace
// RUN: grep -c '^\[rawcb\] ' %t.trace | FileCheck %s --check-prefix=COUNT
// Nothing handed to code outside the conversion: no trace at all.
// RUN: env VULTIX_DEBUG_RAWCB=1 %vultix %s -- -std=c++20 -DNOTHING 2>&1 >/dev/null | count 0

// Every callback once, by its qualified name; the set is ordered by
// declaration address, so only membership and the count are checked.
// TRACE-DAG: [rawcb] byValue
// TRACE-DAG: [rawcb] byKey
// TRACE-DAG: [rawcb] app::onSignal
// TRACE-DAG: [rawcb] plainHandler
// TRACE-DAG: [rawcb] viaFunction
// TRACE-DAG: [rawcb] invokedFn
// TRACE-DAG: [rawcb] Task::run
// Members of the same type whose address the program takes: the pointers
// to members of that type keep the plain form, so they do too.
// TRACE-DAG: [rawcb] Task::other
// TRACE-DAG: [rawcb] Task::third
// COUNT: {{^}}9{{$}}

#ifndef NOTHING
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <set>
#include <type_traits>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// Declared three times and handed over from several call sites: directly,
// through `&` and through both arms of `?:`.  A function whose result only
// is passed keeps the proxy.
int byValue(const void *, const void *);
int byValue(const void *a, const void *b);
int byValue(const void *a, const void *b) { return *(const int *)a - *(const int *)b; }
int byKey(const void *a, const void *b) { return *(const int *)b - *(const int *)a; }
int compute(int v) { return v * 2; }
// CHECK:      /* vultix: VULTIX_NO_PROXY (C callback), VULTIX_RAW_PARAMS (C callback), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int byValue(
// CHECK-NEXT: #line
// CHECK-NEXT: const void * __raw_a,
// CHECK-NEXT: #line
// CHECK-NEXT: const void * __raw_b);
// CHECK:      /* vultix: VULTIX_NO_PROXY (C callback), VULTIX_RAW_PARAMS (C callback), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int byValue(
// CHECK-NEXT: #line
// CHECK-NEXT: const void * __raw_a,
// CHECK-NEXT: #line
// CHECK-NEXT: const void * __raw_b);
// CHECK:      /* vultix: VULTIX_NO_PROXY (C callback), VULTIX_RAW_PARAMS (C callback), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int byValue(
// CHECK-NEXT: #line
// CHECK-NEXT: const void * __raw_a,
// CHECK-NEXT: #line
// CHECK-NEXT: const void * __raw_b){{$}}
// CHECK-NEXT: {
// CHECK:      ::boost::brelm_ptr<const void> a{__y(), __raw_a};
// CHECK:      /* vultix: VULTIX_NO_PROXY (C callback), VULTIX_RAW_PARAMS (C callback), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int byKey(
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int compute(::boost::node_proxy const & __y,

namespace app {
void onSignal(int) {}
}
// CHECK:      /* vultix: VULTIX_NO_PROXY (C callback), VULTIX_RAW_PARAMS (C callback), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: void onSignal(

void sortBoth(int *values, bool up) {
  std::qsort(values, 4, sizeof(int), byValue);
  std::qsort(values, 4, sizeof(int), &byValue);
  std::qsort(values, 4, sizeof(int), up ? byValue : byKey);
  std::signal(SIGINT, app::onSignal);
  int r = std::abs(compute(3));
  (void)r;
}
// CHECK:      ::qsort(values, 4, ::boost::size_of_t<int>::value, byValue);
// CHECK-NEXT: ::qsort(values, 4, ::boost::size_of_t<int>::value, &byValue);
// CHECK-NEXT: ::qsort(values, 4, ::boost::size_of_t<int>::value, up ? byValue : byKey);
// CHECK-NEXT: ::signal(2, app::onSignal);
// CHECK:      int r = ::abs(compute(__y(), 3));

// Stored into a function-pointer member of a system structure: called
// back.  Stored into a converted function-pointer variable: not.
void plainHandler(int) {}
void convertedHandler(int) {}
void (*converted)(int) = nullptr;
void storeHandlers() {
  struct sigaction action = {};
  action.sa_handler = plainHandler;
  converted = convertedHandler;
}
// CHECK:      /* vultix: VULTIX_NO_PROXY (C callback), VULTIX_RAW_PARAMS (C callback), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}void plainHandler(
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}void convertedHandler(::boost::node_proxy const & __y,

// A std::function calls what it holds; a system container whose element
// type the converted code wrote as a function pointer only stores it, and
// the output spells that element type with the proxy.
int viaFunction(int v) { return v + 1; }
int stored(int v) { return v - 1; }
void holders() {
  std::function<int(int)> fn = viaFunction;
  std::vector<int (*)(int)> table;
  table.push_back(stored);
  table[0](fn(1));
}
// CHECK:      /* vultix: VULTIX_NO_PROXY (C callback), VULTIX_RAW_PARAMS (C callback), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int viaFunction(
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int stored(::boost::node_proxy const & __y,
// CHECK:      table.push_back(stored);
// CHECK-NEXT: table[0](__y(), fn(1));

// A converted function called inside an argument of a system function
// consumes its own arguments: only its result is handed over.
int applyTo(int (*f)(int), int v) { return f(v); }
int tripled(int v) { return v * 3; }
int nested() { return std::abs(applyTo(tripled, -2)); }
// CHECK:      {{^}}int applyTo(::boost::node_proxy const & __y,
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int tripled(::boost::node_proxy const & __y,
// CHECK:      return ::abs(applyTo(__y(), tripled, -2));

// A template constrained on invocability calls whatever it is given.
template <class F, std::enable_if_t<std::is_invocable_v<F, int>, int> = 0>
int invokeIt(F f, int v) { return f(v); }
int invokedFn(int v) { return v; }
int useInvocable() { return invokeIt(&invokedFn, 1); }
// CHECK:      /* vultix: VULTIX_NO_PROXY (C callback), VULTIX_RAW_PARAMS (C callback), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}int invokedFn(

// A reference-to-pointer parameter bound to a system variable stays raw,
// and so does a converted variable bound to it elsewhere; a parameter
// never bound to system storage, and its argument, stay converted.
void skip(char *&p) { ++p; }
void keep(char *&p) { ++p; }
void useRefs(char *buffer) {
  skip(optarg);
  char *bound = buffer;
  skip(bound);
  char *free = buffer;
  keep(free);
}
// CHECK:      {{^}}void skip(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}char * & p)
// CHECK:      {{^}}void keep(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}::boost::brelm_ptr<char> & p)
// CHECK:      {{^}}        char * bound = buffer;
// CHECK:      {{^}}        ::boost::brelm_ptr<char> free =

// The C library writes through the address of `end`: it stays raw.  A
// parameter handed on to a pointer-to-pointer parameter stays raw, and the
// variable whose address is bound to it too.
long parseEnd(const char *text, char **end) { return std::strtol(text, end, 10); }
long parseAll(const char *text) {
  char *end = nullptr;
  char *after = nullptr;
  parseEnd(text, &after);
  return std::strtol(text, &end, 10);
}
// CHECK:      {{^}}long parseEnd(::boost::node_proxy const & __y,
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}::boost::brelm_ptr<const char> text,
// CHECK-NEXT: #line
// CHECK-NEXT: {{^}}char * * end)
// CHECK:      {{^}}        char * end =
// CHECK:      {{^}}        char * after =

// Function objects: comparison, hash, equality and deleter arguments of
// system templates, also through an alias template, and a functor passed
// by value to an algorithm.  The standard less-than is not converted code,
// and a class never handed over keeps the proxy.
struct Less {
  bool operator()(int a, int b) const { return a < b; }
};
struct Hash {
  size_t operator()(int v) const { return v; }
};
struct Equal {
  bool operator()(int a, int b) const { return a == b; }
};
struct Deleter {
  void operator()(int *p) const { delete p; }
};
struct ByValue {
  bool operator()(int a, int b) const { return a < b; }
};
struct Unrelated {
  bool operator()(int a, int b) const { return a < b; }
};
// CHECK:      struct Less
// CHECK:      /* vultix: VULTIX_NO_PROXY (closure called by system code), VULTIX_RAW_PARAMS (called by system code), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: bool operator()(
// CHECK:      struct Hash
// CHECK:      /* vultix: VULTIX_NO_PROXY (closure called by system code), VULTIX_RAW_PARAMS (called by system code), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: size_t operator()(
// CHECK:      struct Equal
// CHECK:      /* vultix: VULTIX_NO_PROXY (closure called by system code), VULTIX_RAW_PARAMS (called by system code), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: bool operator()(
// CHECK:      struct Deleter
// CHECK:      /* vultix: VULTIX_NO_PROXY (closure called by system code), VULTIX_RAW_PARAMS (called by system code), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: void operator()(
// CHECK:      struct ByValue
// CHECK:      /* vultix: VULTIX_NO_PROXY (closure called by system code), VULTIX_RAW_PARAMS (called by system code), VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: bool operator()(
// CHECK:      struct Unrelated
// CHECK:      /* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line
// CHECK-NEXT: bool operator()(::boost::node_proxy const & __y,

template <class T> struct Greater {
  bool operator()(T a, T b) const { return a > b; }
};
template <class T>
using MinHeap = std::priority_queue<T, std::vector<T>, Greater<T>>;

// Member-function pointers: a converted constructor that hands its
// parameter to a system function (here in a member initialiser) makes the
// method a callback; one that only stores it, or hands over a copy, does
// not by itself, but the members of the callback's type that the program
// takes the address of keep their plain signature with it (the
// constructors' parameters, pointers to members of that type, hold them).
struct Task {
  void run() {}
  void other() {}
  void third() {}
};
struct Runner {
  Runner(void (Task::*m)(), Task *t) : result((std::invoke(m, t), 0)) {}
  int result;
};
struct Keeper {
  Keeper(void (Task::*m)()) : m(m) {}
  void (Task::*m)();
};
struct CopyFirst {
  CopyFirst(void (Task::*m)(), Task *t) {
    auto copy = m;
    std::invoke(copy, t);
  }
};

void functors() {
  std::set<int, Less> ordered;
  std::unordered_map<int, int, Hash, Equal> hashed;
  std::unique_ptr<int, Deleter> owned;
  MinHeap<int> heap;
  std::set<int, std::less<int>> plain;
  std::vector<int> v;
  std::sort(v.begin(), v.end(), ByValue());
  Unrelated unrelated;
  unrelated(1, 2);
  Task task;
  Runner runner(&Task::run, &task);
  Keeper keeper(&Task::other);
  CopyFirst copyFirst(&Task::third, &task);
  // A lambda handed to an algorithm is printed as written.
  std::sort(v.begin(), v.end(), [](int a, int b) { return a < b; });
}
// CHECK:      std::sort(v.begin(), v.end(), [](int a, int b)
#endif
