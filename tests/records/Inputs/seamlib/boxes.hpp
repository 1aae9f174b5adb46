// A library kept out of the conversion: class templates the program
// derives from.
namespace lib {
template <class T> struct box {
  T v;
  box() : v() {}
  box(T x) : v(x) {}
};
template <class K, class V> struct pair_box {
  K k;
  V v;
};
} // namespace lib
