// Converted pointers and arrays at namespace scope: the smart pointer and
// runtime array texts with their exact spacing, the forms that stay raw,
// and the declarators that wrap the name.  The output compiles with the
// test runtime.
// RUN: %vultix %s -- -std=c++20 | FileCheck %s -DFILE=%{src} --match-full-lines
// RUN: %vultix -pointer=::my::ptr %s -- -std=c++20 | FileCheck %s --check-prefix=OPTION
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp

int g;
int *gp;
int **pp;
const char *msg;
extern int *ep;
int *const cp = &g;
const int *volatile vp;
int *__restrict rp;
// CHECK:      #line [[@LINE-7]] "[[FILE]]"
// CHECK-NEXT: ::boost::brelm_ptr<int> gp{__y()};
// CHECK:      ::boost::brelm_ptr<::boost::brelm_ptr<int>> pp{__y()};
// CHECK:      ::boost::brelm_ptr<const char> msg{__y()};
// CHECK:      extern ::boost::brelm_ptr<int> ep;
// CHECK:      ::boost::brelm_ptr<int> const cp = ::boost::brelm_ptr<int>{__y(), &g};
// CHECK:      ::boost::brelm_ptr<const int> volatile vp{__y()};
// CHECK:      int * rp;
// OPTION:     ::my::ptr<int> gp{__y()};
// OPTION:     ::my::ptr<::my::ptr<int>> pp{__y()};

int a3[3];
int m[2][3];
int *ap[4];
int (*pa)[3];
char buf[sizeof(long)];
char same[sizeof(long)];
short s1[sizeof(int)];
short s2[4];
// CHECK:      ::boost::brelm_array<int , 3> a3 = {{.*}};
// CHECK:      ::boost::brelm_array<::boost::brelm_array<int , 3> , 2> m = {{.*}};
// CHECK:      ::boost::brelm_array<::boost::brelm_ptr<int> , 4> ap = {{.*}};
// CHECK:      ::boost::brelm_ptr<::boost::brelm_array<int , 3>> pa{__y()};
// CHECK:      ::boost::brelm_array<char , (::boost::size_of_t<long>::value)> buf = {{.*}};
// CHECK:      ::boost::brelm_array<char , (::boost::size_of_t<long>::value)> same = {{.*}};
// Bounds written differently for one array type print as numbers.
// CHECK:      ::boost::brelm_array<short , 4> s1 = {{.*}};
// CHECK:      ::boost::brelm_array<short , 4> s2 = {{.*}};

// Pointers to functions take the proxy parameter, also inside arrays.
int (*fp)(int);
int (*table[2])(int);
void (*vf)(int, ...);
// CHECK:      int (* fp)(::boost::node_proxy const &, int);
// CHECK:      ::boost::brelm_array<int (*)(::boost::node_proxy const &, int) , 2> table = {{.*}};
// CHECK:      void (* vf)(::boost::node_proxy const &, int, ...);

// Pointers to members wrap the name; a method's pointer keeps "..." and
// noexcept.
struct C {
  int v;
  int f(int, ...) const noexcept;
};
int C::*mp;
int (C::*mfp)(int, ...) const noexcept;
// CHECK:      int C::*mp;
// CHECK:      int (C::*mfp)(::boost::node_proxy const &, int, ...) const noexcept;

// A class hidden by a function keeps its keyword, inside the smart pointer
// too; a user name that merely contains "anonymous" converts.
struct stat { int size; };
int stat(const char *, struct stat *);
struct stat st;
struct stat *stp;
struct anonymous_peer { int id; };
anonymous_peer *peer;
// CHECK:      struct stat st = ::boost::make<struct stat>()(__y());
// CHECK:      ::boost::brelm_ptr<struct stat> stp{__y()};
// CHECK:      ::boost::brelm_ptr<anonymous_peer> peer{__y()};

// Pointers written through a typedef annotated raw stay as written.
typedef int *RawPtr __attribute__((annotate("vultix::raw")));
RawPtr rawp;
typedef int *IntPtr;
IntPtr ip;
// CHECK:      RawPtr rawp;
// CHECK:      ::boost::brelm_ptr<int> ip{__y()};

// A variable of an enumeration without any name.
enum { First, Second } unnamedEnumVar;
// CHECK:      decltype(First) unnamedEnumVar;
