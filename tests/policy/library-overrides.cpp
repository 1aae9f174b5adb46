// An override of a virtual function declared outside the conversion is
// called through the library's declaration: it keeps its signature (no
// proxy, raw pointers), or it would override nothing and the library's
// version would run.  Overrides of the program's own virtuals convert.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: virtual const char * what() const noexcept
// CHECK: virtual const char * what() const noexcept
// CHECK: virtual int f(::boost::node_proxy const & __y,
#include <cstdio>
#include <exception>
#include <stdexcept>
struct MyError : std::exception {
  const char *msg;
  explicit MyError(const char *m) : msg(m) {}
  const char *what() const noexcept override { return msg; }
};
struct Deeper : MyError { using MyError::MyError; const char *what() const noexcept override { return "deeper"; } };
struct Base { virtual int f(int *p) { return *p; } virtual ~Base() {} };
struct Derived : Base { int f(int *p) override { return *p + 1; } };
int main() {
  try { throw MyError("mine"); } catch (const std::exception &e) { printf("%s\n", e.what()); }
  try { throw Deeper("x"); } catch (const std::exception &e) { printf("%s\n", e.what()); }
  Derived d; Base *b = &d; int v = 4; printf("%d\n", b->f(&v));
}
