// A library kept out of the conversion that calls the program back: an
// argument-dependent hook, a member of a specialisation evaluated at compile
// time, and a class built in a constant expression.
#pragma once
template <class T> int serialize(const T &v) { int out = 0; to_out(out, v); return out; }
template <class T> struct fmter;
template <class T> constexpr long parsed() { const char *s = "abc"; return fmter<T>().parse(s) - s; }
template <class T> long use() { constexpr long n = parsed<T>(); return n; }
struct base_width { int w = 2; constexpr int width() const { return w; } };
template <class T> struct widths;
template <class T> int width_of() { constexpr int n = widths<T>().width(); return n; }
