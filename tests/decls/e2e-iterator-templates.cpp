// Function templates over the iterators of standard containers of
// converted pointers and of scalars: the iterator of a vector (and its
// const and reverse forms) wraps a raw pointer to the converted element,
// those of a list, a set and a map hold the element type itself.  In
// instantiation mode each specialisation must name the type the call
// deduces, or the call finds a declared specialisation never defined.
// RUN: %e2e %s
// RUN: env VULTIX_INSTANTIATIONS=1 %vultix %s -- -std=c++20 | FileCheck %s
// CHECK: int total<__gnu_cxx::__normal_iterator<::boost::brelm_ptr<Item> *, std::vector<::boost::brelm_ptr<Item>
// CHECK: int total<__gnu_cxx::__normal_iterator<::boost::brelm_ptr<Item> const *, std::vector<::boost::brelm_ptr<Item>
// CHECK: int total<std::_List_iterator<::boost::brelm_ptr<Item>>>
#include <array>
#include <cstdio>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

struct Item { int w; };

template <class It> int total(It first, It last) {
  int s = 0;
  for (; first != last; ++first)
    s += (*first)->w;
  return s;
}
template <class It> int totalInts(It first, It last) {
  int s = 0;
  for (; first != last; ++first)
    s += *first;
  return s;
}
template <class It> int values(It first, It last) {
  int s = 0;
  for (; first != last; ++first)
    s += first->second->w;
  return s;
}
template <class C> typename C::const_iterator lastOf(const C &c) {
  auto it = c.end();
  return --it;
}

int main() {
  Item a{1}, b{2}, c{4};
  std::vector<Item *> v{&a, &b, &c};
  const std::vector<Item *> &cv = v;
  std::list<Item *> l{&a, &c};
  std::set<Item *> s{&b};
  std::map<std::string, Item *> m{{"a", &a}, {"c", &c}};
  std::array<Item *, 2> arr{&c, &c};
  std::vector<int> ints{5, 6};
  const char *names[] = {"x", "y"};
  std::vector<const char *> nv(names, names + 2);
  printf("%d %d %d %d %d %d %d\n", total(v.begin(), v.end()),
         total(cv.begin(), cv.end()), total(v.rbegin(), v.rend()),
         total(l.begin(), l.end()), total(s.begin(), s.end()),
         values(m.begin(), m.end()), total(arr.begin(), arr.end()));
  printf("%d %d %s %d\n", totalInts(ints.begin(), ints.end()),
         (*lastOf(v))->w, *lastOf(nv), lastOf(m)->second->w);
}
