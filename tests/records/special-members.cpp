// The special members a converted class receives: the proxy constructor,
// the default constructor supplying the global proxy, the field-wise and
// constexpr field-wise constructors, member-by-member copy and move
// constructors and the copy assignment, and exactly the members that can
// compile when copying, default construction or assignment is impossible.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' -e '^ *[{}]$' %t.cpp | FileCheck %s
// RUN: %rt-cxx -fsyntax-only %t.cpp
// RUN: %rt-gxx -fsyntax-only %t.cpp
// RUN: env VULTIX_DEBUG_UNION=1 %vultix %s -- -std=c++20 2>&1 >/dev/null | FileCheck %s --check-prefix=TRACE

#include <functional>
#include <memory>
#include <vector>

struct P { int a; int b; };
// CHECK-LABEL: struct P
// CHECK:      P(::boost::node_proxy const & __y)
// CHECK-NEXT: : a{}
// CHECK-NEXT: , b{}
// CHECK-NEXT: P()
// CHECK-NEXT: : P(::__y())
// CHECK-NEXT: P(::boost::node_proxy const & __y, int const & __f_a, int const & __f_b)
// CHECK-NEXT: : a{__f_a}
// CHECK-NEXT: , b{__f_b}
// CHECK-NEXT: constexpr P(int const & __l_a, int const & __l_b)
// CHECK-NEXT: : a{__l_a}
// CHECK-NEXT: , b{__l_b}
// CHECK-NEXT: constexpr P(P const & __o)
// CHECK-NEXT: : a{__o.a}
// CHECK-NEXT: , b{__o.b}
// CHECK-NEXT: P(::boost::node_proxy const & __y, P const & __o)
// CHECK-NEXT: : a{__o.a}
// CHECK-NEXT: , b{__o.b}
// CHECK-NEXT: P(::boost::node_proxy const & __y, P && __o)
// CHECK-NEXT: : a{std::exchange<int>(__o.a, 0)}
// CHECK-NEXT: , b{std::exchange<int>(__o.b, 0)}
// CHECK-NEXT: P & operator = (P const & __o)
// CHECK-NEXT: a = __o.a;
// CHECK-NEXT: b = __o.b;
// CHECK-NEXT: return * this;
// CHECK-NEXT: };

struct Empty {};
// CHECK-LABEL: struct Empty
// CHECK-NEXT: constexpr explicit Empty(::boost::node_proxy const & __y)
// CHECK-NEXT: constexpr Empty()
// CHECK-NEXT: constexpr Empty(Empty const & __o)
// CHECK-NEXT: constexpr Empty(::boost::node_proxy const & __y, Empty const & __o)
// CHECK-NEXT: constexpr Empty(::boost::node_proxy const & __y, Empty && __o)

// Members and the moved-from state: a converted pointer is reset to its
// empty smart pointer, a raw one to nullptr, a converted class is made from
// the moved value, a member whose class has no default constructor is moved.
struct Inner { int v; };
struct Members {
  [[clang::annotate("vultix::raw")]] int *raw;
  int *conv;
  bool flag;
  double d;
  Inner in;
  std::reference_wrapper<int> ref;
  int arr[2];
};
// CHECK-LABEL: struct Members
// CHECK-NOT:  Members(::boost::node_proxy const & __y)
// CHECK-NOT:  Members()
// CHECK:      Members(::boost::node_proxy const & __y, int * const & __f_raw, ::boost::brelm_ptr<int> const & __f_conv, bool const & __f_flag, double const & __f_d, Inner const & __f_in, std::reference_wrapper<int> const & __f_ref, ::boost::brelm_array<int , 2> const & __f_arr)
// CHECK:      Members(::boost::node_proxy const & __y, Members && __o)
// CHECK-NEXT: : raw{std::exchange<int *>(__o.raw, nullptr)}
// CHECK-NEXT: , conv{std::exchange<::boost::brelm_ptr<int>>(__o.conv, ::boost::brelm_ptr<int>{__y()})}
// CHECK-NEXT: , flag{std::exchange<bool>(__o.flag, false)}
// CHECK-NEXT: , d{std::exchange<double>(__o.d, 0)}
// CHECK-NEXT: , in{::boost::make<Inner>()(__y(), std::move(__o.in))}
// CHECK-NEXT: , ref{std::move(__o.ref)}
// CHECK-NEXT: , arr{std::move(__o.arr)}
// CHECK-NEXT: };

// A reference member or a const member without initialiser: no default
// constructors, no assignment.
struct Ref { int &r; Ref(int &x) : r(x) {} };
struct ConstMember { const int c; ConstMember(int v) : c(v) {} };
// CHECK-LABEL: struct Ref
// CHECK-NOT:  Ref()
// CHECK-NOT:  Ref(::boost::node_proxy const & __y)
// CHECK:      Ref(::boost::node_proxy const & __y, Ref && __o)
// CHECK-NEXT: : r{__o.r}
// CHECK-NEXT: };
// CHECK-LABEL: struct ConstMember
// CHECK-NOT:  ConstMember()
// CHECK-NOT:  operator =
// CHECK:      ConstMember(::boost::node_proxy const & __y, ConstMember && __o)
// CHECK-NEXT: : c{__o.c}
// CHECK-NEXT: };

// A deleted copy constructor: no copy, no field-wise constructor; a member
// with one blocks the copy members of its holder.
struct NoCopy { NoCopy() {} NoCopy(const NoCopy &) = delete; int v; };
struct HasNoCopy { NoCopy n; int *p; };
// CHECK-LABEL: struct NoCopy
// CHECK-NOT:  NoCopy(NoCopy const & __o)
// CHECK-NOT:  NoCopy(::boost::node_proxy const & __y, int const & __f_v)
// CHECK:      NoCopy(::boost::node_proxy const & __y, NoCopy && __o)
// CHECK-NEXT: : v{std::exchange<int>(__o.v, 0)}
// CHECK-NEXT: };
// CHECK-LABEL: struct HasNoCopy
// CHECK:      HasNoCopy()
// CHECK-NEXT: : HasNoCopy(::__y())
// CHECK-NEXT: };

// A member whose class has no default constructor leaves nothing to build
// a default constructor from; a converted class gets its proxy constructor.
struct OnlyInt { OnlyInt(int x) : v(x) {} int v; };
struct HoldsOnlyInt { OnlyInt o; int w; };
struct HoldsWrapper { std::reference_wrapper<int> w; };
// CHECK-LABEL: struct OnlyInt
// CHECK:      OnlyInt(::boost::node_proxy const & __y)
// CHECK-NEXT: : v{}
// CHECK-NOT:  OnlyInt()
// CHECK-LABEL: struct HoldsOnlyInt
// CHECK:      HoldsOnlyInt(::boost::node_proxy const & __y)
// CHECK-NEXT: : o{__y()}
// CHECK-LABEL: struct HoldsWrapper
// CHECK-NOT:  HoldsWrapper()
// CHECK-NOT:  HoldsWrapper(::boost::node_proxy const & __y)
// CHECK:      HoldsWrapper(::boost::node_proxy const & __y, std::reference_wrapper<int> const & __f_w)

// A user copy constructor taking the proxy: the plain copy delegates to it;
// with a non-const reference the member-by-member const form is added.
struct UserCopy { int v; UserCopy() : v(0) {} UserCopy(const UserCopy &o) : v(o.v) {} };
struct UserMutCopy { int v; UserMutCopy() : v(0) {} UserMutCopy(UserMutCopy &o) : v(o.v) {} };
// CHECK-LABEL: struct UserCopy
// CHECK:      UserCopy(UserCopy const & __o)
// CHECK-NEXT: : UserCopy(::__y(), __o)
// CHECK-NOT:  UserCopy(::boost::node_proxy const & __y, UserCopy const & __o)
// CHECK:      UserCopy & operator = (UserCopy const & __o)
// CHECK-LABEL: struct UserMutCopy
// CHECK:      UserMutCopy(UserMutCopy & __o)
// CHECK-NEXT: : UserMutCopy(::__y(), __o)
// CHECK:      UserMutCopy(UserMutCopy const & __o)
// CHECK-NEXT: : v{__o.v}

// A member whose copy is deleted for some template argument: the copy
// members are templates whose parameters depend on the template parameter,
// so that nothing is instantiated unless they are used.
struct Lazy { std::vector<std::unique_ptr<int>> items; };
// CHECK-LABEL: struct Lazy
// CHECK:      template <typename __lazy = void>
// CHECK-NEXT: Lazy(::boost::node_proxy const & __y, ::std::conditional_t<true, std::vector<{{.*}}>, __lazy> const & __f_items)
// CHECK:      template <typename __lazy = void>
// CHECK-NEXT: Lazy(::std::conditional_t<true, Lazy, __lazy> const & __o)
// CHECK:      template <typename __lazy = void>
// CHECK-NEXT: Lazy(::boost::node_proxy const & __y, ::std::conditional_t<true, Lazy, __lazy> const & __o)
// CHECK:      Lazy(::boost::node_proxy const & __y, Lazy && __o)

// Copy blocked with a defaulted move: the defaulted forms and a proxy move
// constructor that delegates.
struct MoveOnly {
  std::unique_ptr<int> p;
  MoveOnly() = default;
  MoveOnly(MoveOnly &&) = default;
  MoveOnly &operator=(MoveOnly &&) = default;
};
// CHECK-LABEL: struct MoveOnly
// CHECK:      MoveOnly(MoveOnly && __o) = default;
// CHECK-NEXT: MoveOnly(::boost::node_proxy const & __y, MoveOnly && __o)
// CHECK-NEXT: : MoveOnly(std::move(__o))
// CHECK-NEXT: MoveOnly & operator = (MoveOnly && __o) = default;
// CHECK-NEXT: };

// A class kept raw keeps C arrays, which no initialiser list can copy: the
// proxy copy and move delegate to the implicit copy and move.
struct [[clang::annotate("vultix::raw")]] RawArrays {
  int *p;
  int a[2];
  RawArrays() : p(nullptr), a{1, 2} {}
};
// CHECK-LABEL: struct RawArrays
// CHECK-NEXT:  int * p;
// CHECK-NEXT:  int a[2];
// CHECK:       , a{1, 2}
// CHECK-NOT:   RawArrays(RawArrays const & __o)
// CHECK:       RawArrays(::boost::node_proxy const & __y, RawArrays const & __o)
// CHECK-NEXT:  : RawArrays(__o)
// CHECK-NEXT:  RawArrays(::boost::node_proxy const & __y, RawArrays && __o)
// CHECK-NEXT:  : RawArrays(std::move(__o))
// CHECK-NEXT:  };

// TRACE-DAG: [union] copy-assign P user=0 blocks=0 unassignable=0 storage=0 suppressed=0 processed=0
// TRACE-DAG: [union] copy-assign Ref user=0 blocks=0 unassignable=1 storage=0 suppressed=1 processed=0
// TRACE-DAG: [union] copy-assign NoCopy user=1 blocks=1 unassignable=0 storage=0 suppressed=0 processed=0
// TRACE-DAG: [union] copy-assign UserCopy user=0 blocks=0 unassignable=0 storage=0 suppressed=0 processed=0

int main() {
  int i = 0;
  Ref r(i);
  ConstMember c(1);
  HoldsOnlyInt h{OnlyInt(1), 2};
  HoldsWrapper w{i};
  UserCopy u;
  UserCopy u2 = u;
  UserMutCopy m;
  UserMutCopy m2 = m;
  Lazy l;
  MoveOnly mo;
  MoveOnly mo2 = static_cast<MoveOnly &&>(mo);
  P p{1, 2};
  Empty e;
  HasNoCopy hn;
  RawArrays ra;
  RawArrays rb = ra;
  (void)rb;
  (void)e;
  (void)hn;
  return p.a + r.r + c.c + u2.v + m2.v + (int)l.items.size() + h.w + w.w -
         4 + (mo2.p ? 1 : 0);
}
