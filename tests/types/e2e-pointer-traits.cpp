// Pointer questions that user templates ask of <type_traits>, <iterator> and
// <memory> about types deduced from pointers and arrays, which become the
// runtime's classes after conversion: each answer must be the original's.
// Covered: a trait deriving from std::is_pointer in a constructor's
// enable_if (called with an array and a pointer), is_pointer_v in
// enable_if_t and `if constexpr`, a non-type parameter defaulted to
// is_pointer<T>::value, remove_pointer(_t) as return and variable types,
// user partial specialisations on T*, iterator_traits, pointer_traits
// (pointer_to included), tag dispatch on the trait object, unqualified
// names under `using namespace std`, the null pointer (no pointer), and a
// concept built from the traits, asked in `if constexpr`; the iterator
// concepts and std::to_address of a null pointer; std::is_same_v of a
// deduced type and a written pointer type.
// RUN: %vultix %s -- -std=c++20 -w | FileCheck %s
// RUN: %e2e %s
// CHECK: struct is_ptr : public ::boost::proxy_is_pointer<__TTP_0_0>
// CHECK: ::boost::proxy_remove_pointer_t<__TTP_0_0> deref2(
// CHECK: concept Pointerish = ::boost::proxy_is_pointer_v<T>

#include <cstdio>
#include <iterator>
#include <memory>
#include <type_traits>

namespace lib {
template <class T> struct is_ptr : std::is_pointer<T> {};
struct Span {
  long n;
  template <class It, typename std::enable_if<is_ptr<It>::value, int>::type = 0>
  Span(It a, It b) : n(b - a) {}
  Span(long k) : n(-k) {}
};
} // namespace lib

template <class T> const char *kind(T) { return std::is_pointer_v<T> ? "pointer" : "value"; }
template <class T> const char *kind2(T) { return std::is_pointer<T>::value ? "pointer" : "value"; }
template <class It, std::enable_if_t<std::is_pointer_v<It>, int> = 0> int first(It p) { return *p; }
template <class It, std::enable_if_t<!std::is_pointer_v<It>, int> = 0> int first(It v) { return v; }
template <class T> int constexpr_branch(T t) {
  if constexpr (std::is_pointer_v<T>)
    return *t * 10;
  else
    return t;
}
template <class T, bool P = std::is_pointer<T>::value> struct Holder {
  static int get() { return P ? 1 : 0; }
};
template <class T> int held(T) { return Holder<T>::get(); }

template <class P> typename std::remove_pointer<P>::type deref(P p) { return *p; }
template <class P> std::remove_pointer_t<P> deref2(P p) {
  std::remove_pointer_t<P> v = *p;
  return v + 1;
}
template <class T> int cv_questions(T) {
  return std::is_pointer_v<const T> + std::is_pointer_v<std::remove_pointer_t<T>>;
}

template <class T> struct my_is_ptr : std::false_type {};
template <class T> struct my_is_ptr<T *> : std::true_type {};
template <class T> struct pointee { using type = T; };
template <class T> struct pointee<T *> { using type = T; };
template <class T> int user_trait(T) { return my_is_ptr<T>::value; }
template <class T> typename pointee<T>::type user_deref(T p) { return *p; }

template <class It> typename std::iterator_traits<It>::value_type sum(It b, It e) {
  typename std::iterator_traits<It>::value_type s = 0;
  typename std::iterator_traits<It>::difference_type n = e - b;
  for (; b != e; ++b)
    s += *b;
  bool random = std::is_same_v<typename std::iterator_traits<It>::iterator_category,
                               std::random_access_iterator_tag>;
  return s + (typename std::iterator_traits<It>::value_type)n + (random ? 100 : 0);
}
template <class P> int via_pointer_traits(P p) {
  using E = typename std::pointer_traits<P>::element_type;
  E &r = *p;
  P q = std::pointer_traits<P>::pointer_to(r);
  return *q + (int)sizeof(E) + (int)std::distance(p, q);
}

int how(std::true_type) { return 1; }
int how(std::false_type) { return 2; }
template <class T> int dispatch(T) { return how(std::is_pointer<T>{}); }
template <class T> int null_question(T) { return std::is_pointer_v<T>; }

namespace plain {
using namespace std;
template <class T> int unqualified(T) { return is_pointer_v<T> + is_pointer<T>::value; }
} // namespace plain

template <class T>
concept Pointerish = std::is_pointer_v<T> && !std::is_pointer<std::remove_pointer_t<T>>::value;
template <class T> int concept_question(T t) {
  if constexpr (Pointerish<T>)
    return *t;
  else
    return t + 100;
}

template <class It> int iterator_concepts(It p) {
  return std::contiguous_iterator<It> * 10 + std::random_access_iterator<It> +
         (std::to_address(p) == nullptr ? 100 : 0);
}

template <class T> int same_as_text(T) {
  if constexpr (std::is_same_v<T, const char *>)
    return 1;
  else
    return 2;
}

int main() {
  int v[4] = {1, 2, 3, 4};
  lib::Span s(v, v + 4), t(3L);
  int *p = v + 1;
  std::printf("span %ld %ld\n", s.n, t.n);
  std::printf("kind %s %s %s %s\n", kind(p), kind(3), kind2(v), kind2(v[0]));
  std::printf("first %d %d\n", first(p), first(7));
  std::printf("constexpr %d %d held %d %d\n", constexpr_branch(p), constexpr_branch(3), held(p), held(2));
  std::printf("remove_pointer %d %d cv %d %d\n", deref(p), deref2(v), cv_questions(p), cv_questions(5));
  std::printf("user %d %d %d\n", user_trait(p), user_trait(1), user_deref(p));
  std::printf("traits %d %d\n", sum(v, v + 4), via_pointer_traits(p));
  std::printf("dispatch %d %d null %d\n", dispatch(p), dispatch(5), null_question(nullptr));
  std::printf("unqualified %d %d\n", plain::unqualified(p), plain::unqualified(1));
  std::printf("concept %d %d\n", concept_question(p), concept_question(1));
  int *none = nullptr;
  std::printf("iterator concepts %d %d\n", iterator_concepts(p), iterator_concepts(none));
  const char *word = "w";
  std::printf("is_same %d %d\n", same_as_text(word), same_as_text(1));
  return 0;
}
