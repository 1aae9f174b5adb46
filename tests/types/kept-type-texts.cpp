// The same pointer types spelled in turn where they convert to the built-in
// template, to an annotated template, stay raw, and convert again: a text
// kept from one place is not reused where the context spells it otherwise.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 | FileCheck %s

struct Node {
  int v;
  Node *next;
};

int plain(int *p, Node *n) { return *p + n->v; }

namespace [[clang::annotate("vultix::pointer=::q::sp")]] annotated {
int other(int *p, Node *n) { return *p + n->v; }
}

[[clang::annotate("vultix::raw")]] int raw(int *p, Node *n) { return *p + n->v; }

int again(int *p, Node *n) { return *p + n->v; }

// CHECK-LABEL: int plain(::boost::node_proxy const & __y,
// CHECK:       ::boost::brelm_ptr<int> p,
// CHECK:       ::boost::brelm_ptr<Node> n)
// CHECK-LABEL: int other(::boost::node_proxy const & __y,
// CHECK:       ::q::sp<int> p,
// CHECK:       ::q::sp<Node> n)
// CHECK-LABEL: int raw(
// CHECK:       int * __raw_p,
// CHECK:       Node * __raw_n)
// CHECK:       ::boost::brelm_ptr<int> p{__y(), __raw_p};
// CHECK:       ::boost::brelm_ptr<Node> n{__y(), __raw_n};
// CHECK-LABEL: int again(::boost::node_proxy const & __y,
// CHECK:       ::boost::brelm_ptr<int> p,
// CHECK:       ::boost::brelm_ptr<Node> n)
