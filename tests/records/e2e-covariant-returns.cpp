// Covariant overrides returning pointers: smart pointers to different
// classes are not covariant, so an override is printed returning what the
// overridden method returns (in class and out of class), and a caller that
// knows the derived class casts the result back.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: %e2e %s
// CHECK: virtual ::boost::brelm_ptr<Shape> clone(::boost::node_proxy const & __y) const = 0;
// CHECK: virtual ::boost::brelm_ptr<Shape> clone(::boost::node_proxy const & __y) const
// CHECK: ::boost::brelm_ptr<Shape> Big::clone(::boost::node_proxy const & __y) const
// CHECK: ::boost::static_pointer_cast<::boost::brelm_ptr<Circle>>(c.clone(__y()))
#include <cstdio>
struct Shape { virtual ~Shape() {} virtual Shape *clone() const = 0; virtual int id() const { return 0; } };
struct Circle : Shape { int r = 2; Circle *clone() const override { return new Circle(*this); } int id() const override { return r; } };
struct Big : Circle { Big() { r = 9; } Big *clone() const override; };
Big *Big::clone() const { return new Big(*this); }
int main() {
  Circle c; Shape *s = &c;
  Shape *s2 = s->clone();
  Circle *c2 = c.clone();
  Big b; Big *b2 = b.clone(); Shape *s3 = static_cast<Shape &>(b).clone();
  printf("%d %d %d %d\n", s2->id(), c2->r, b2->r, s3->id());
  delete s2; delete c2; delete b2; delete s3;
}
