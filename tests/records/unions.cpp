// Unions of converted code are lowered into numbered wrappers: a storage
// union with empty special members, the destroyer and copier of the active
// member, per-member functions, and an activation function per member.  A
// union definition's members belong to its wrapper: the synthesised members
// copy the wrapper and never initialise or assign the members themselves.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %rt-cxx -fsyntax-only %t.cpp
// RUN: %rt-gxx -fsyntax-only %t.cpp

union V { int i; float f; };
// CHECK-LABEL: struct V
// CHECK-NEXT:  {
// CHECK-NEXT:      union __union_[[V:[0-9]+]] {
// CHECK-NEXT:          int i;
// CHECK-NEXT:          float f;
// CHECK-NEXT:          __union_[[V]]() { }
// CHECK-NEXT:          ~__union_[[V]]() { }
// CHECK-NEXT:          __union_[[V]](__union_[[V]] const &) { }
// CHECK-NEXT:          __union_[[V]] & operator = (__union_[[V]] const &) { return * this; }
// CHECK-NEXT:      } __union_[[V]]_;
// CHECK-NEXT:      void (* __union_[[V]]_dtor)(void *) = nullptr;
// CHECK-NEXT:      void (* __union_[[V]]_copier)(void *, void const *) = nullptr;
// CHECK-NEXT:      void __union_[[V]]_destroy() { if (__union_[[V]]_dtor) { ::boost::union_destroy_active(__union_[[V]]_dtor, & __union_[[V]]_); __union_[[V]]_dtor = nullptr; } }
// Assigning a wrapper to itself keeps its active member.
// CHECK-NEXT:      void __union_[[V]]_assign(__union_[[V]] const & __s, void (* __d)(void *), void (* __c)(void *, void const *)) { if (& __s == & __union_[[V]]_) return; __union_[[V]]_destroy(); ::boost::union_copy_active(& __union_[[V]]_, & __s, __d, __c, __union_[[V]]_dtor, __union_[[V]]_copier); }
// CHECK-NEXT:      static void __union_[[V]]_m0_init(void * __p, ::boost::node_proxy const & __y) {
// CHECK-NEXT:          auto & __u = *static_cast<__union_[[V]] *>(__p);
// CHECK-NEXT:          ::boost::union_value_init(::std::addressof(__u.i), __y);
// CHECK-NEXT:      }
// CHECK-NEXT:      void __union_[[V]]_live_i(::boost::node_proxy const & __y) {
// CHECK-NEXT:          ::boost::union_make_live(::std::addressof(__union_[[V]]_), __union_[[V]]_dtor, __union_[[V]]_copier, & ::boost::union_destroy< typename ::std::remove_reference< decltype(__union_[[V]]_.i) >::type >, & ::boost::union_copy< typename ::std::remove_reference< decltype(__union_[[V]]_.i) >::type >, & __union_[[V]]_m0_init, __y);
// CHECK-NEXT:      }
// CHECK-NEXT:      static void __union_[[V]]_m1_init(void * __p, ::boost::node_proxy const & __y) {
// CHECK:           void __union_[[V]]_live_f(::boost::node_proxy const & __y) {
// CHECK-NOT:       {{ (i|f)(\{| = __o)}}
// CHECK:           V(::boost::node_proxy const & __y, V const & __o)
// CHECK-NEXT:      {
// CHECK-NEXT:          __union_[[V]]_assign(__o.__union_[[V]]_, __o.__union_[[V]]_dtor, __o.__union_[[V]]_copier);
// CHECK-NEXT:      }
// CHECK-NOT:       {{ (i|f)(\{| = __o)}}
// CHECK:           V & operator = (V const & __o)
// CHECK-NEXT:      {
// CHECK-NEXT:          if (this != & __o) {
// CHECK-NEXT:              this->__union_[[V]]_assign(__o.__union_[[V]]_, __o.__union_[[V]]_dtor, __o.__union_[[V]]_copier);
// CHECK-NEXT:          }
// CHECK-NEXT:          return * this;
// CHECK-NEXT:      }
// The constructors that initialise one member: the first, and the others
// behind their position (`V v = {.f = 1.5f}`).
// CHECK-NEXT:      V(::boost::node_proxy const & __y, int const & __f0)
// CHECK-NEXT:      {
// CHECK-NEXT:          this->__union_[[V]]_live_i(__y);
// CHECK-NEXT:          this->__union_[[V]]_.i = __f0;
// CHECK-NEXT:      }
// CHECK-NEXT:      V(::boost::node_proxy const & __y, ::std::in_place_index_t<1>, float const & __f0)
// CHECK-NEXT:      {
// CHECK-NEXT:          this->__union_[[V]]_live_f(__y);
// CHECK-NEXT:          this->__union_[[V]]_.f = __f0;
// CHECK-NEXT:      }
// CHECK-NEXT:      ~V()
// CHECK-NEXT:      {
// CHECK-NEXT:          __union_[[V]]_destroy();
// CHECK-NEXT:      }
// CHECK-NEXT:  };

// Two anonymous unions: consecutive numbers, both copied and destroyed; a
// member that is an anonymous struct gets its own destroyer and copier and
// is activated as a whole ("g" + its position).
struct Two {
  union { int a; char c; };
  union { struct { int x; int y; }; double d; };
};
// CHECK-LABEL: struct Two
// CHECK-NEXT:  {
// CHECK-NEXT:      union __union_[[A:[0-9]+]] {
// CHECK:           union __union_[[B:[0-9]+]] {
// CHECK-NEXT:          struct {
// CHECK-NEXT:              int x;
// CHECK-NEXT:              int y;
// CHECK-NEXT:          };
// CHECK-NEXT:          double d;
// CHECK:           static void __union_[[B]]_m0_init(void * __p, ::boost::node_proxy const & __y) {
// CHECK-NEXT:          auto & __u = *static_cast<__union_[[B]] *>(__p);
// CHECK-NEXT:          ::boost::union_value_init(::std::addressof(__u.x), __y);
// CHECK-NEXT:          ::boost::union_value_init(::std::addressof(__u.y), __y);
// CHECK-NEXT:      }
// CHECK-NEXT:      static void __union_[[B]]_m0_dtor(void * __p) {
// CHECK-NEXT:          auto & __u = *static_cast<__union_[[B]] *>(__p);
// CHECK-NEXT:          ::boost::union_destroy_field(::std::addressof(__u.x));
// CHECK-NEXT:          ::boost::union_destroy_field(::std::addressof(__u.y));
// CHECK-NEXT:      }
// CHECK-NEXT:      static void __union_[[B]]_m0_copier(void * __d, void const * __s) {
// CHECK-NEXT:          auto & __u = *static_cast<__union_[[B]] *>(__d);
// CHECK-NEXT:          auto const & __su = *static_cast<__union_[[B]] const *>(__s);
// CHECK-NEXT:          ::boost::union_copy_field(::std::addressof(__u.x), __su.x);
// CHECK-NEXT:          ::boost::union_copy_field(::std::addressof(__u.y), __su.y);
// CHECK-NEXT:      }
// CHECK-NEXT:      void __union_[[B]]_live_g0(::boost::node_proxy const & __y) {
// CHECK-NEXT:          ::boost::union_make_live(::std::addressof(__union_[[B]]_), __union_[[B]]_dtor, __union_[[B]]_copier, & __union_[[B]]_m0_dtor, & __union_[[B]]_m0_copier, & __union_[[B]]_m0_init, __y);
// CHECK-NEXT:      }
// CHECK:           Two(::boost::node_proxy const & __y, Two && __o)
// CHECK-NEXT:      {
// CHECK-NEXT:          __union_[[A]]_assign(__o.__union_[[A]]_, __o.__union_[[A]]_dtor, __o.__union_[[A]]_copier);
// CHECK-NEXT:          __union_[[B]]_assign(__o.__union_[[B]]_, __o.__union_[[B]]_dtor, __o.__union_[[B]]_copier);
// CHECK-NEXT:      }
// CHECK:           ~Two()
// CHECK-NEXT:      {
// CHECK-NEXT:          __union_[[A]]_destroy();
// CHECK-NEXT:          __union_[[B]]_destroy();
// CHECK-NEXT:      }

// Inside a nested anonymous union only the first member is initialised,
// destroyed and copied.
struct Nested {
  union { struct { union { int p; float q; }; int r; }; long z; };
};
// CHECK-LABEL: struct Nested
// CHECK:           static void __union_[[N:[0-9]+]]_m0_init(void * __p, ::boost::node_proxy const & __y) {
// CHECK-NEXT:          auto & __u = *static_cast<__union_[[N]] *>(__p);
// CHECK-NEXT:          ::boost::union_value_init(::std::addressof(__u.p), __y);
// CHECK-NEXT:          ::boost::union_value_init(::std::addressof(__u.r), __y);
// CHECK-NEXT:      }

// Constructors activate the members their initialiser lists name, at the
// start of the body: a direct member by placement and its destroyer and
// copier, a member of an anonymous struct through the struct's activation.
struct Act {
  int k;
  union { int i; int *p; struct { int s; int t; }; };
  Act() : k(1), i(3) {}
  Act(int *q) : k(2), p(q) {}
  Act(int a, int b) : k(3), s(a), t(b) {}
};
// CHECK-LABEL: struct Act
// CHECK:           Act(::boost::node_proxy const & __y){{ *}}: k(1)
// CHECK:               new (::std::addressof(this->__union_[[U:[0-9]+]]_.i)) int(3);
// CHECK-NEXT:          this->__union_[[U]]_dtor = & ::boost::union_destroy< int>;
// CHECK-NEXT:          this->__union_[[U]]_copier = & ::boost::union_copy< int>;
// CHECK:               new (::std::addressof(this->__union_[[U]]_.p)) ::boost::brelm_ptr<int>(__y(), q);
// CHECK-NEXT:          this->__union_[[U]]_dtor = & ::boost::union_destroy< ::boost::brelm_ptr<int>>;
// CHECK:               this->__union_[[U]]_live_g2(__y());
// CHECK-NEXT:          ::boost::union_destroy_field(::std::addressof(this->__union_[[U]]_.s));
// CHECK-NEXT:          new (::std::addressof(this->__union_[[U]]_.s)) int(a);
// CHECK-NEXT:          this->__union_[[U]]_live_g2(__y());
// CHECK-NEXT:          ::boost::union_destroy_field(::std::addressof(this->__union_[[U]]_.t));
// CHECK-NEXT:          new (::std::addressof(this->__union_[[U]]_.t)) int(b);
// CHECK-NOT:           this->__union_[[U]]_dtor
// CHECK:           Act(Act const & __o)
// CHECK-NEXT:      : k{__o.k}

int main() {
  V v;
  v.i = 1;
  Two t;
  Nested n;
  (void)t;
  (void)n;
  Act a;
  Act b(5, 6);
  return v.i + a.i + b.t - 10;
}
