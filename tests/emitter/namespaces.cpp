// Each top-level declaration is printed in its own namespace blocks,
// re-created from its enclosing namespaces, and closed after it.
// RUN: %vultix %s -- | FileCheck %s --match-full-lines --strict-whitespace

namespace a {
namespace b {
int nested(int x) { return x; }
}
}
// CHECK:namespace a
// CHECK-NEXT:{
// CHECK-NEXT:    namespace b
// CHECK-NEXT:    {
// CHECK-NEXT:        /* vultix: {{.*}} */
// CHECK-EMPTY:
// CHECK-NEXT:#line 7 "{{.*}}namespaces.cpp"
// CHECK-NEXT:        int nested(::boost::node_proxy const & __y,{{ }}
// CHECK-NEXT:#line 7 "{{.*}}namespaces.cpp"
// CHECK-NEXT:int x)
// CHECK-NEXT:        {
// CHECK:    } // namespace b
// CHECK-NEXT:} // namespace a

namespace {
int hidden;
}
// CHECK:namespace 
// CHECK-NEXT:{
// CHECK-EMPTY:
// CHECK-NEXT:#line 25 "{{.*}}namespaces.cpp"
// CHECK-NEXT:    int hidden;
// CHECK-NEXT:} // namespace 

namespace lib {
inline namespace __1 {
int versioned;
}
namespace {
namespace inner {
int never_inline;
}
}
}
// CHECK:namespace lib
// CHECK-NEXT:{
// CHECK-NEXT:    inline namespace __1
// CHECK-NEXT:    {
// CHECK:        int versioned;
// CHECK-NEXT:    } // namespace __1
// CHECK-NEXT:} // namespace lib
// CHECK-NEXT:namespace lib
// CHECK-NEXT:{
// CHECK-NEXT:    namespace 
// CHECK-NEXT:    {
// CHECK-NEXT:        namespace inner
// CHECK:            int never_inline;
// CHECK-NEXT:        } // namespace inner
// CHECK-NEXT:    } // namespace 
// CHECK-NEXT:} // namespace lib

// Two declarations of one namespace: two blocks.
namespace c {
int first;
int second;
}
// CHECK:namespace c
// CHECK-NEXT:{
// CHECK:    int first;
// CHECK-NEXT:} // namespace c
// CHECK-NEXT:namespace c
// CHECK-NEXT:{
// CHECK:    int second;
// CHECK-NEXT:} // namespace c
