// The variable printer at namespace scope and for static data members:
// storage keywords, thread_local and alignas kept, constexpr, raw
// variables, the initialiser forms, structured bindings, and out-of-class
// definitions of static data members.  The output compiles with the test
// runtime.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s --match-full-lines
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp

int g = 1;
static int *sp;
extern int *ep;
inline int *ip = nullptr;
thread_local int *tlp;
extern thread_local int tle;
constexpr const int cci = 3;
constexpr int ce[2][2] = {{1, 2}, {3, 4}};
// CHECK:      int g = 1;
// CHECK:      static ::boost::brelm_ptr<int> sp{__y()};
// CHECK:      extern ::boost::brelm_ptr<int> ep;
// CHECK:      inline ::boost::brelm_ptr<int> ip = ::boost::brelm_ptr<int>{__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)};
// CHECK:      thread_local ::boost::brelm_ptr<int> tlp{__y()};
// CHECK:      extern thread_local int tle;
// CHECK:      constexpr int cci = 3;
// CHECK:      constexpr int ce[2][2] = {{[{][{]}}1, 2}, {3, 4}};

// alignas stays; a converted variable also asks for its own type's
// alignment, so the request can never be weaker than the type needs.
alignas(16) int aligned;
alignas(16) char *alignedPtr;
int *annotated __attribute__((annotate("vultix::raw")));
alignas(16) int rawAligned[2] __attribute__((annotate("vultix::raw")));
extern "C" int *cPointer;
// CHECK:      alignas(16) int aligned;
// CHECK:      alignas(16) alignas(::boost::brelm_ptr<char>) ::boost::brelm_ptr<char> alignedPtr{__y()};
// CHECK:      int * annotated;
// CHECK:      alignas(16) int rawAligned[2];
// CHECK:      int * cPointer;

// Pointers to functions get the proxy parameter, and keep "..." and
// their initialiser; pointers to member functions and references to
// functions wrap the name.
int callee(int);
int (*fp)(int) = nullptr;
int (*vfp)(int, ...);
int (&fr)(int) = callee;
struct S {
  int m(int) const;
  static int *p;
  static int *q;
  static int arr[2];
  static const int n = 3;
};
int (S::*mfp)(int) const = nullptr;
// CHECK:      int (* fp)(::boost::node_proxy const &, int) = ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);
// CHECK:      int (* vfp)(::boost::node_proxy const &, int, ...);
// CHECK:      int (&fr)(::boost::node_proxy const &, int) = callee;
// CHECK:      int (S::*mfp)(::boost::node_proxy const &, int) const = ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr);

// Out-of-class definitions keep the raw type of the in-class declaration
// and take no converted default initialiser.  The definition of a const
// member initialised in its class stays: an odr-use needs it to link.
int *S::p;
int *S::q = nullptr;
int S::arr[2];
const int S::n;
// CHECK:      int * S::p;
// CHECK:      int * S::q = ::boost::brelm_ptr<int>{__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)};
// CHECK:      int S::arr[2];
// CHECK:      const int S::n;

// A static data member of a class template, specialised for one
// specialisation, is defined like the static data of any class.
template <class T> struct Box { static T *item; };
template <> int *Box<int>::item = nullptr;
// CHECK:      template <> int * Box<int>::item = ::boost::brelm_ptr<int>{__y(), ::boost::brelm_ptr<::std::nullptr_t>(__y(), nullptr)};

struct Pair { int a, b; };
auto [first, second] = Pair{1, 2};
// CHECK:      auto [first, second] = Pair{__y(), 1, 2};
