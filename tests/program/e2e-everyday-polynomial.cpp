// Polynomials with integer coefficients: a class over std::vector with
// arithmetic operators (members and friends), evaluation by Horner's rule,
// derivative, long division returning a std::pair, and printing through
// an ostream operator into a std::ostringstream.
// RUN: %e2e %s
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Does arithmetic on polynomials stored as coefficients from the lowest power up. Results pass
// through trim, which strips zeros from the high end, so the last stored coefficient is nonzero
// and the zero polynomial is an empty vector of degree -1. Equality, degree, printing and the
// division loop all depend on that form. Subtraction is built from addition and multiplication,
// and division from subtraction and multiplication.
class Poly {
public:
  Poly() = default;
  Poly(std::initializer_list<long> c) : c_(c) { trim(); }
  explicit Poly(std::vector<long> c) : c_(std::move(c)) { trim(); }
  int degree() const { return static_cast<int>(c_.size()) - 1; }
  long operator[](std::size_t i) const { return i < c_.size() ? c_[i] : 0; }
  // Works from the highest coefficient down. For x^2 - 1 at -2, r goes 1, then -2, then 3. The
  // zero polynomial gives 0.
  long operator()(long x) const {
    long r = 0;
    for (auto it = c_.rbegin(); it != c_.rend(); ++it)
      r = r * x + *it;
    return r;
  }
  Poly &operator+=(const Poly &o) {
    if (o.c_.size() > c_.size())
      c_.resize(o.c_.size());
    for (std::size_t i = 0; i < o.c_.size(); ++i)
      c_[i] += o.c_[i];
    // Leading terms may have cancelled, as in p - p, which must end up empty.
    trim();
    return *this;
  }
  friend Poly operator+(Poly a, const Poly &b) { return a += b; }
  friend Poly operator-(const Poly &a, const Poly &b) { return a + b * Poly{-1}; }
  friend Poly operator*(const Poly &a, const Poly &b) {
    // Two empty operands would make the unsigned size below wrap around.
    if (a.c_.empty() || b.c_.empty())
      return Poly();
    std::vector<long> r(a.c_.size() + b.c_.size() - 1);
    for (std::size_t i = 0; i < a.c_.size(); ++i)
      for (std::size_t j = 0; j < b.c_.size(); ++j)
        r[i + j] += a.c_[i] * b.c_[j];
    return Poly(std::move(r));
  }
  bool operator==(const Poly &o) const { return c_ == o.c_; }
  Poly derivative() const {
    std::vector<long> d;
    for (std::size_t i = 1; i < c_.size(); ++i)
      d.push_back(c_[i] * static_cast<long>(i));
    return Poly(std::move(d));
  }
  // Division by a monic divisor.
  std::pair<Poly, Poly> divide(const Poly &d) const {
    // One slot for each possible shift, and at least one, so a dividend of lower degree yields
    // quotient 0 and itself as the remainder.
    std::vector<long> q(c_.size() > d.c_.size() ? c_.size() - d.c_.size() + 1 : 1);
    Poly rest = *this;
    // Each round cancels the leading term, so the degree falls until it is below the divisor's.
    // Dividing x^3 + x^2 - x + 2 by x + 1 subtracts x^2 times the divisor, leaving -x + 2, then -1
    // times it, leaving remainder 3 and quotient x^2 - 1.
    while (rest.degree() >= d.degree() && !rest.c_.empty()) {
      int shift = rest.degree() - d.degree();
      long f = rest.c_.back();
      q[shift] = f;
      std::vector<long> m(shift + 1);
      m[shift] = f;
      rest = rest - d * Poly(std::move(m));
    }
    return {Poly(std::move(q)), rest};
  }
  friend std::ostream &operator<<(std::ostream &os, const Poly &p) {
    if (p.c_.empty())
      return os << "0";
    bool first = true;
    for (int i = p.degree(); i >= 0; --i) {
      long c = p.c_[i];
      if (c == 0)
        continue;
      // The sign is written separately, as a tight prefix on the first term and a spaced operator
      // later, so the number itself is printed without one.
      os << (c < 0 ? (first ? "-" : " - ") : (first ? "" : " + "));
      long a = c < 0 ? -c : c;
      // A coefficient of 1 is left out except in the constant term, where it is the whole term.
      if (a != 1 || i == 0)
        os << a;
      if (i > 0)
        os << "x";
      if (i > 1)
        os << "^" << i;
      first = false;
    }
    return os;
  }

private:
  void trim() {
    while (!c_.empty() && c_.back() == 0)
      c_.pop_back();
  }
  std::vector<long> c_;
};

std::string show(const Poly &p) {
  std::ostringstream s;
  s << p;
  return s.str();
}

int main() {
  Poly p{-1, 0, 1};  // x^2 - 1
  Poly q{1, 1};      // x + 1
  std::printf("p = %s, q = %s\n", show(p).c_str(), show(q).c_str());
  std::printf("p+q = %s\n", show(p + q).c_str());
  std::printf("p*q = %s\n", show(p * q).c_str());
  std::printf("p-p = %s\n", show(p - p).c_str());
  std::printf("(p*q)' = %s\n", show((p * q).derivative()).c_str());
  auto [quot, rem] = (p * q + Poly{3}).divide(q);
  std::printf("div: %s rem %s\n", show(quot).c_str(), show(rem).c_str());
  for (long x = -2; x <= 2; ++x)
    std::printf("p(%ld)=%ld ", x, p(x));
  std::printf("\nequal %d %d\n", p * q == q * p, p == q);
  return 0;
}
