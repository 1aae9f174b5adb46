// Nested classes: printed in place one level deeper by default; with
// VULTIX_FLATTEN at namespace scope under "Outer__Inner__", reached from the
// enclosing body through an alias.  A nested class that a base, a field or a
// defined method's signature uses comes before the enclosing class; the
// others come after it, declared ahead so that the aliases name them.
// RUN: %vultix %s -- -std=c++20 > %t.inplace.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.inplace.cpp | FileCheck %s --check-prefix=INPLACE
// RUN: %rt-cxx -fsyntax-only %t.inplace.cpp
// RUN: env VULTIX_FLATTEN=1 %vultix %s -- -std=c++20 > %t.flat.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.flat.cpp | FileCheck %s --check-prefix=FLAT
// RUN: %rt-cxx -fsyntax-only %t.flat.cpp
// RUN: %rt-gxx -fsyntax-only %t.flat.cpp

namespace ns {
struct Outer {
  struct Used { int u; };
  struct Later {
    struct Deep { int d; };
    Deep deep;
  };
  struct Sig { int s; };
  struct Declared;
  typedef struct { int t; } Tagged;
  Used used;
  Tagged tag;
  int count(Sig s) const;
  int get() const { return used.u + tag.t; }
};
struct Outer::Declared { Later later; };
} // namespace ns

// INPLACE:      struct Outer
// INPLACE-NEXT: {
// INPLACE-NEXT:         struct Used
// INPLACE:              struct Later
// INPLACE-NEXT:         {
// INPLACE-NEXT:                 struct Deep
// INPLACE:                      };
// INPLACE-NEXT:             ns::Outer::Later::Deep deep;
// INPLACE:              struct Sig
// INPLACE:            struct Declared;
// INPLACE:          typedef struct {{__anon_[A-Za-z0-9_]+}} Tagged;
// INPLACE-NEXT:     ns::Outer::Used used;
// INPLACE:      struct Outer::Declared

// FLAT-NOT:     struct Outer__Later__
// FLAT:         struct Outer__Used__
// FLAT-NEXT:    {
// FLAT:         struct Outer____anon_{{[A-Za-z0-9_]+}}Tagged__
// FLAT-NEXT:    {
// FLAT:         struct Outer__Later__;
// FLAT-NEXT:    struct Outer__Sig__;
// FLAT-NEXT:    struct Outer__Declared__;
// FLAT-NEXT:    struct Outer
// FLAT-NEXT:    {
// FLAT-NEXT:        using Used = ::ns::Outer__Used__;
// FLAT-NEXT:        using Later = ::ns::Outer__Later__;
// FLAT-NEXT:        using Sig = ::ns::Outer__Sig__;
// FLAT-NEXT:        using Tagged = ::ns::Outer____anon_{{[A-Za-z0-9_]+}}Tagged__;
// FLAT-NEXT:        using Declared = ::ns::Outer__Declared__;
// FLAT-NOT:         typedef
// FLAT:         };
// FLAT-NEXT:    struct Outer__Later__Deep__
// FLAT:         struct Outer__Later__
// FLAT-NEXT:    {
// FLAT-NEXT:        using Deep = ::ns::Outer__Later__Deep__;
// FLAT:         struct Outer__Sig__
// FLAT:         struct Outer__Declared__
// FLAT-NEXT:    {

// A class local to a function keeps its flattened nested classes in the
// function, where no global qualifier reaches them.
int local() {
  struct L {
    struct In { int z; } in;
    int get() const { return in.z; }
  };
  L l;
  l.in.z = 4;
  return l.get();
}
// FLAT-LABEL:  int local(
// FLAT:            struct L__In__
// FLAT:            struct L
// FLAT-NEXT:       {
// FLAT-NEXT:           using In = L__In__;
// INPLACE-LABEL: int local(
// INPLACE:         struct L
// INPLACE-NEXT:    {
// INPLACE-NEXT:            struct In

int main() {
  ns::Outer o;
  o.used.u = 3;
  ns::Outer::Declared d;
  d.later.deep.d = 4;
  return o.get() + d.later.deep.d - 7 + local() - 4;
}
