// A library kept out of the conversion whose functions taking character
// pointers have function templates of the same name beside them, which a
// runtime array or smart pointer would match exactly (the templates ask
// their argument for a member that only the library's own classes have).
#pragma once
#include <cstdio>
#include <cstring>

namespace olib {
struct Named {
  const char *name = "";
  int parts = 0;
  Named &operator*(const char *in) { name = in; ++parts; return *this; }
  template <class T> Named &operator*(const T &in) { in.fill(*this); return *this; }
  Named &set(const char *in) { name = in; ++parts; return *this; }
  template <class T> Named &set(const T &in) { in.fill(*this); return *this; }
};
inline int length(const char *s) { return (int)std::strlen(s); }
template <class T> int length(const T &v) { return v.size(); }
} // namespace olib
