// Classes print as structs: heads with every base public and the shared-node
// base at the root of a shared-node hierarchy, no access labels, members in
// their fixed order (type-like members and static data, fields, methods,
// then the synthesised members), nested classes in place.  The output
// compiles against the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %rt-cxx -fsyntax-only %t.cpp
// RUN: %rt-gxx -fsyntax-only %t.cpp

struct B { int b; };
struct C { int c; };

class D : private virtual C, B {
  int d;
  static constexpr const int k = 3;
  static inline int counter = 0;
  static const int table[2];
  int : 3;
  int bits : 4;
public:
  D() = default;
  D(const D &) = default;
  D &operator=(const D &) = delete;
  struct Inner { int *p; };
  struct Later;
  typedef struct { int x; } Anon;
  typedef int Count;
  using Ptr = int *;
  Inner in;
  Anon an;
  Count n;
  int get() const { return d; }
private:
  enum Mode { Off, On };
};
const int D::table[2] = {1, 2};
struct D::Later { int z; };

// CHECK-LABEL: struct D : virtual public C, public B
// CHECK-NEXT:  {
// CHECK-NOT:   {{private|public|protected}}:
// CHECK-NEXT:      static constexpr int k = 3;
// CHECK-NEXT:      static inline int counter = 0;
// CHECK-NEXT:      static const int table[2];
// The nested class's head is one level deeper than the member lines.
// CHECK-NEXT:          struct Inner
// CHECK-NEXT:          {
// CHECK-NEXT:              ::boost::brelm_ptr<int> p;
// CHECK:               };
// CHECK-NEXT:        struct Later;
// CHECK-NEXT:          struct [[ANON:__anon_D_[0-9_]+Anon]]
// CHECK:               };
// CHECK-NEXT:      typedef struct [[ANON]] Anon;
// CHECK-NEXT:      typedef int Count;
// CHECK-NEXT:      using Ptr = ::boost::brelm_ptr<int>;
// CHECK-NEXT:      enum Mode {{.*}}{
// CHECK:           };
// Fields: the unnamed bit-field is left out.
// CHECK-NEXT:      int d;
// CHECK-NEXT:      int bits : 4;
// CHECK-NEXT:      D::Inner in;
// CHECK-NEXT:      D::Anon an;
// CHECK-NEXT:      D::Count n;
// Methods: the defaulted copy constructor and the deleted copy assignment
// are left to the synthesis, which prints no assignment.
// CHECK-NOT:       operator =
// CHECK:           D(::boost::node_proxy const & __y) : in{__y(), }, an{__y(), } { }
// CHECK-NOT:       operator =
// CHECK:           int get(::boost::node_proxy const & __y) const
// CHECK-NOT:       operator =
// CHECK:           D(D const & __o)
// CHECK-NEXT:      : C{__o}
// CHECK-NEXT:      , B{__o}
// CHECK-NOT:       operator =
// A bit-field binds to no reference, so the move constructor copies it.
// CHECK:           D(::boost::node_proxy const & __y, D && __o)
// CHECK-NEXT:      : C{__y(), __o}
// CHECK-NEXT:      , B{__y(), __o}
// CHECK-NEXT:      , d{std::exchange<int>(__o.d, 0)}
// CHECK-NEXT:      , bits{__o.bits}
// CHECK-NOT:       operator =
// CHECK:       };

// A nested class defined out of its class keeps its qualified name.
// CHECK-LABEL: struct D::Later
// CHECK-NEXT:  {
// CHECK-NEXT:      int z;

// The root of a shared-node hierarchy derives from the runtime's base; its
// derived classes do not, and a root with bases lists them after it.
struct [[clang::annotate("vultix::pointer=::boost::shared_node_ptr")]] Root {
  int r;
};
struct Leaf : Root { int l; };
struct [[clang::annotate("vultix::pointer=::boost::shared_node_ptr")]] Both : B {
  int q;
};
// CHECK-LABEL: struct Root : public ::boost::shared_node_base
// CHECK-NEXT:  {
// CHECK-LABEL: struct Leaf : public Root
// CHECK-NEXT:  {
// CHECK-LABEL: struct Both : public ::boost::shared_node_base, public B
// CHECK-NEXT:  {

// Member function templates: positional parameter names, defaults in
// template mode, "class" or "typename" as written.
struct W {
  int v = 2;
  template <class T = int, int N = 3> T scaled(T t) const { return t * N + v; }
  template <typename... Ts> int count(Ts... ts) const { return sizeof...(ts); }
};
// CHECK-LABEL: struct W
// CHECK:           template <class __TTP_0_0 = int, int __TTP_0_1 = 3>
// CHECK:           __TTP_0_0 scaled(::boost::node_proxy const & __y,
// CHECK:           template <typename... __TTP_0_0>
// CHECK:           int count(::boost::node_proxy const & __y,

// Using-declarations and static assertions stay in the class.
struct Der : B {
  using B::b;
  static_assert(sizeof(int) >= 2, "int is too small");
};
// CHECK-LABEL: struct Der : public B
// CHECK-NEXT:  {
// CHECK-NEXT:        using B::b;
// CHECK-NEXT:        static_assert({{.*}} >= 2, "int is too small");

// A union declared with "union" prints as a struct too (its body is the
// wrapper, see unions.cpp); class keys do not matter.
union Number { int i; float f; };
class Plain { int v; };
// CHECK-LABEL: struct Number
// CHECK-NEXT:  {
// CHECK-NEXT:      union __union_{{[0-9]+}} {
// CHECK-LABEL: struct Plain
// CHECK-NEXT:  {
// CHECK-NEXT:      int v;

int main() {
  D d;
  D e = d;
  Leaf f;
  Both b;
  Number n;
  Plain p;
  (void)n;
  (void)p;
  W w;
  return e.get() + f.l + b.q + w.scaled(1) + w.count(1, 2);
}
