// What the converter writes at the top of every converted unit: the union
// helpers and the proxy accessors.  The hand-written "converted" programs of
// these tests include it instead of repeating it.
#pragma once

namespace __vultix_union {
template <class T> inline void destroy(void *p) { static_cast<T *>(p)->~T(); }
template <class T> inline void copy(void *d, void const *s) { ::new (d) T(*static_cast<T const *>(s)); }
} // namespace __vultix_union

static inline ::boost::node_proxy const & __x() { static ::boost::node_proxy __z(__FILE__, __func__, __LINE__); return __z; }
static inline ::boost::node_proxy const & __y() { static ::boost::node_proxy const & __z = __x(); return __z; }
