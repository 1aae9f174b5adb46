// A namespace-scope enumeration that shares its name with a member of a
// class template (`enum class err` beside a member function `err()`): the
// specialisations printed with VULTIX_INSTANTIATIONS spell the template's
// arguments inside the class, where the member hides the type, so the
// enumeration is written with its keyword.
// RUN: %e2e %s
#include <cstdio>
#include <string>

enum class err { parse, range };
struct status { int code; };

template <class T, class E> struct base {
  base(E e) : e_(e) {}
  E e_;
};

template <class T, class E> class result : base<T, E> {
public:
  result(T v, E e) : base<T, E>(e), v_(v) {}
  E err() const { return this->e_; }
  T value() const { return v_; }
  template <class U> result<U, E> rebind(U u) const {
    return result<U, E>(u, this->e_);
  }

private:
  T v_;
};

int main() {
  result<int, err> a(3, err::range);
  result<status, err> b(status{7}, err::parse);
  auto c = a.rebind(std::string("x"));
  std::printf("%d %d %d %d %s\n", a.value(), (int)a.err(), b.value().code,
              (int)b.err(), c.value().c_str());
}
