// The framing of a translation unit: the banner, the include lines of the
// headers that are not converted, in source order, an empty line, the union
// helpers and the proxy accessors, then the declarations; nothing of the
// included headers themselves.
// RUN: %vultix %s -- | FileCheck %s --match-full-lines --strict-whitespace

#include <vector>
#include <cstdio>

int after_includes;

// CHECK:/**
// CHECK: */
// CHECK-EMPTY:
// CHECK-NEXT:#include <vector>
// CHECK-NEXT:#include <cstdio>
// CHECK-EMPTY:
// CHECK-NEXT:namespace __vultix_union {
// CHECK-NEXT:template <class T> inline void destroy(void *p) { static_cast<T *>(p)->~T(); }
// CHECK-NEXT:template <class T> inline void copy(void *d, void const *s) { ::new (d) T(*static_cast<T const *>(s)); }
// CHECK-NEXT:} // namespace __vultix_union
// CHECK-EMPTY:
// CHECK-NEXT:static inline ::boost::node_proxy const & __x() { static ::boost::node_proxy __z(__FILE__, __func__, __LINE__); return __z; }
// CHECK-NEXT:static inline ::boost::node_proxy const & __y() { static ::boost::node_proxy const & __z = __x(); return __z; }
// CHECK-EMPTY:
// CHECK-NOT:{{.*}}push_back
// CHECK:#line 10 "{{.*}}framing.cpp"
// CHECK-NEXT:int after_includes;
