// The frame of a converted function: the head with the proxy parameter and
// each parameter after its #line directive, the outer block, the blank
// line, the inner block whose proxy shadows the parameter, and the proxy
// of every nested block.  The output compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s -DFILE=%{src} --match-full-lines --strict-whitespace < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp

int add(int a, int b) { return a + b; }
// CHECK:/* vultix: VULTIX_PROXY, VULTIX_CONVERTED_PARAMS, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT:#line 10 "[[FILE]]"
// CHECK-NEXT:int add(::boost::node_proxy const & __y, {{$}}
// CHECK-NEXT:#line 10 "[[FILE]]"
// CHECK-NEXT:int a, {{$}}
// CHECK-NEXT:#line 10 "[[FILE]]"
// CHECK-NEXT:int b)
// CHECK-NEXT:{
// CHECK-NEXT:{{^ $}}
// CHECK-NEXT:    {
// CHECK-NEXT:        ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT:#line 10 "[[FILE]]"
// CHECK-NEXT:        return a + b;
// CHECK-NEXT:    }
// CHECK-NEXT:}

// Blocks: a nested block opens its proxy; a switch body does not, while a
// block in a case does; a case's statement is one level deeper than the
// case and the break after it back at its level; a label sits at column 0.
int blocks(int x) {
  {
    x++;
  }
  switch (x) {
  case 1: {
    x = 2;
    break;
  }
  case 2:
    x = 3;
    break;
  default:
    x = 0;
  }
top:
  if (x > 10)
    goto top;
  return x;
}
// CHECK:int blocks(::boost::node_proxy const & __y, {{$}}
// CHECK:        {
// CHECK-NEXT:            ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:            ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT:#line 34 "[[FILE]]"
// CHECK-NEXT:            x++;
// CHECK-NEXT:        }
// CHECK-NEXT:        switch (x)
// CHECK-NEXT:        {
// CHECK-NEXT:#line 37 "[[FILE]]"
// CHECK-NEXT:            case 1:
// CHECK-NEXT:                {
// CHECK-NEXT:                    ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:                    ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT:#line 38 "[[FILE]]"
// CHECK-NEXT:                    x = 2;
// CHECK-NEXT:                    break;
// CHECK-NEXT:                }
// CHECK-NEXT:            case 2:
// CHECK-NEXT:                x = 3;
// CHECK-NEXT:            break;
// CHECK-NEXT:            default:
// CHECK-NEXT:                x = 0;
// CHECK-NEXT:        }
// CHECK-NEXT:top:
// CHECK-NEXT:        if (x > 10)
// CHECK-NEXT:            goto top;
// CHECK-NEXT:        return x;

// main keeps its head without the proxy; its body still opens one.  A
// delete is a no-op statement in a converted body and stays in a raw one.
void release(int *p) { delete p; }
[[clang::annotate("vultix::raw_body")]] void release_raw(int *p) { delete p; }
[[clang::annotate("vultix::raw_body")]] void release_array(int *p) { delete[] p; }
int main() { return blocks(1); }
// CHECK:void release(::boost::node_proxy const & __y, {{$}}
// CHECK:        ; // delete is a no-op for brelm_ptr
// CHECK:void release_raw(::boost::node_proxy const & __y, {{$}}
// CHECK:        delete p;
// CHECK:void release_array(::boost::node_proxy const & __y, {{$}}
// CHECK:        delete [] p;
// CHECK:#line [[@LINE-7]] "[[FILE]]"
// CHECK-NEXT:int main()
// CHECK-NEXT:{
// CHECK-NEXT:{{^ $}}
// CHECK-NEXT:    {
// CHECK-NEXT:        ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT:#line [[@LINE-14]] "[[FILE]]"
// CHECK-NEXT:        return blocks(__y(), 1);

// A function that opens no proxy (annotated, or constexpr without being
// constant-evaluated) keeps the frame but no block gets the proxy lines.
[[clang::annotate("vultix::no_proxy")]] int quiet(int x) {
  {
    return x;
  }
}
constexpr int twice(int x) { return 2 * x; }
// CHECK:int quiet({{$}}
// CHECK-NEXT:#line {{[0-9]+}} "[[FILE]]"
// CHECK-NEXT:int x)
// CHECK-NEXT:{
// CHECK-NEXT:{{^ $}}
// CHECK-NEXT:    {
// CHECK-NEXT:        {
// CHECK-NEXT:#line [[@LINE-11]] "[[FILE]]"
// CHECK-NEXT:            return x;
// CHECK-NEXT:        }
// CHECK-NEXT:    }
// CHECK-NEXT:}
// CHECK:inline const int twice({{$}}
// CHECK-NEXT:#line {{[0-9]+}} "[[FILE]]"
// CHECK-NEXT:int x)
// CHECK-NEXT:{
// CHECK-NEXT:{{^ $}}
// CHECK-NEXT:    {
// CHECK-NEXT:#line [[@LINE-19]] "[[FILE]]"
// CHECK-NEXT:        return 2 * x;

// Destructors: one the user wrote may throw, a defaulted one stays so.
struct Owner {
  int v;
  ~Owner() {}
};
struct Plain {
  int w;
  ~Plain() = default;
};
// CHECK:    ~Owner() noexcept(false)
// CHECK:    ~Plain() = default;

// A function-try-block keeps its handlers, each with its own proxy one
// block in, where the parameter proxy is not redeclared.
int guarded(int x) try {
  return x;
} catch (int e) {
  return -e;
} catch (...) {
  throw;
}
// CHECK:int x) try
// CHECK-NEXT:{
// CHECK-NEXT:{{^ $}}
// CHECK-NEXT:    {
// CHECK-NEXT:        ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT:#line {{[0-9]+}} "[[FILE]]"
// CHECK-NEXT:        return x;
// CHECK-NEXT:    }
// CHECK-NEXT:}
// CHECK-NEXT:catch (int e)
// CHECK-NEXT:{
// CHECK-NEXT:    {
// CHECK-NEXT:        ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT:#line {{[0-9]+}} "[[FILE]]"
// CHECK-NEXT:        return -e;
// CHECK-NEXT:    }
// CHECK-NEXT:}
// CHECK-NEXT:catch (...)
// CHECK-NEXT:{
// CHECK-NEXT:    {
// CHECK-NEXT:        ::boost::node_proxy const & __x = __y();
// CHECK-NEXT:        ::boost::node_proxy const __y(__FILE__, __func__, __LINE__, & __x());
// CHECK-NEXT:#line {{[0-9]+}} "[[FILE]]"
// CHECK-NEXT:        throw;
// CHECK-NEXT:    }
// CHECK-NEXT:}

// A written exception specification stays.
void calm() noexcept {}
void conditional() noexcept(sizeof(int) == 4) {}
// CHECK:void calm(::boost::node_proxy const & __y) noexcept
// CHECK:void conditional(::boost::node_proxy const & __y) noexcept(::boost::size_of_t<int>::value == 4)
