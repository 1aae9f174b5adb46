// Comparison operators of everyday value classes: a fraction with a
// defaulted friend operator== beside a user <=>, a version number whose
// relational operators come from a CRTP base calling the derived class's
// hidden friends, and a binary heap class template whose constructor
// defaults its comparator, used with std::less, std::greater, a comparator
// class and the closure type of a lambda.
// RUN: %e2e %s
#include <compare>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// Exercises comparison operators in three settings: value types that define or default their own,
// a base template that derives four relations from two, and a binary heap ordered by a supplied
// comparator. Fractions are reduced on construction, and both equality and ordering depend on that
// form. The heap calls its comparator in the same sense when pushing and popping, so the element
// that ranks highest comes out first.
class Fraction {
public:
  Fraction(long n = 0, long d = 1) : num_(n), den_(d) {
    if (den_ < 0) {
      num_ = -num_;
      den_ = -den_;
    }
    // Reducing makes equal values identical member by member, as the defaulted equality needs: 2/4
    // becomes 1/2. Zero over 4 becomes 0/1, because gcd(0, 4) is 4.
    long g = std::gcd(num_, den_);
    if (g > 1) {
      num_ /= g;
      den_ /= g;
    }
  }
  friend bool operator==(const Fraction &, const Fraction &) = default;
  friend std::strong_ordering operator<=>(const Fraction &a, const Fraction &b) {
    // Cross-multiplying keeps the order only because denominators are made positive: 1/2 against
    // 3/4 compares 1 * 4 with 3 * 2.
    return a.num_ * b.den_ <=> b.num_ * a.den_;
  }
  friend Fraction operator+(const Fraction &a, const Fraction &b) {
    return Fraction(a.num_ * b.den_ + b.num_ * a.den_, a.den_ * b.den_);
  }
  std::string str() const { return std::to_string(num_) + "/" + std::to_string(den_); }

private:
  long num_, den_;
};

struct Celsius {
  double degrees = 0;
  bool operator==(const Celsius &) const = default;
  auto operator<=>(const Celsius &) const = default;
};

// Derived must supply == and <, which argument-dependent lookup finds as its hidden friends. The
// bodies are instantiated only when used, so the class can be a base while Derived is still
// incomplete.
template <class Derived> class Ordered {
public:
  friend bool operator!=(const Derived &a, const Derived &b) { return !(a == b); }
  friend bool operator>(const Derived &a, const Derived &b) { return b < a; }
  friend bool operator<=(const Derived &a, const Derived &b) { return !(b < a); }
  friend bool operator>=(const Derived &a, const Derived &b) { return !(a < b); }
};

class Version : public Ordered<Version> {
public:
  Version(int major, int minor) : major_(major), minor_(minor) {}
  friend bool operator==(const Version &a, const Version &b) {
    return a.major_ == b.major_ && a.minor_ == b.minor_;
  }
  friend bool operator<(const Version &a, const Version &b) {
    // The tuples compare major first, then minor as a number, so 1.2 is below 1.10.
    return std::tie(a.major_, a.minor_) < std::tie(b.major_, b.minor_);
  }

private:
  int major_, minor_;
};

template <class T, class Compare = std::less<T>> class Heap {
public:
  explicit Heap(Compare cmp = Compare()) : cmp_(cmp) {}
  void push(T v) {
    items_.push_back(std::move(v));
    // The new item climbs while its parent ranks below it. Stopping at index 0 also keeps (i - 1)
    // from wrapping round. Pushing 8 onto 5, 1 swaps it with 5 at the root.
    for (std::size_t i = items_.size() - 1; i > 0;) {
      std::size_t parent = (i - 1) / 2;
      if (!cmp_(items_[parent], items_[i]))
        break;
      std::swap(items_[parent], items_[i]);
      i = parent;
    }
  }
  // The heap must not be empty. The last item fills the root and then sinks, which keeps the array
  // free of gaps.
  T pop() {
    T top = std::move(items_.front());
    items_.front() = std::move(items_.back());
    items_.pop_back();
    for (std::size_t i = 0;;) {
      std::size_t l = 2 * i + 1, r = l + 1, best = i;
      if (l < items_.size() && cmp_(items_[best], items_[l]))
        best = l;
      // Compares against the best so far, which may already be the left child, so the
      // higher-ranking child moves up and the heap order holds.
      if (r < items_.size() && cmp_(items_[best], items_[r]))
        best = r;
      if (best == i)
        break;
      std::swap(items_[i], items_[best]);
      i = best;
    }
    return top;
  }
  bool empty() const { return items_.empty(); }

private:
  std::vector<T> items_;
  Compare cmp_;
};

struct Job {
  std::string name;
  int priority = 0;
};

struct ByPriority {
  bool operator()(const Job &a, const Job &b) const { return a.priority < b.priority; }
};

void fractions() {
  Fraction a(1, 2), b(3, 4), c(2, 4);
  std::printf("%d%d%d%d%d%d\n", a == c, a != b, a < b, b > a, a <= c, (a <=> b) < 0);
  std::printf("%s %s\n", (a + b).str().c_str(), (a + Fraction(-1, 2)).str().c_str());
  Celsius cold{-5}, warm{21.5};
  std::printf("%d%d%d\n", cold < warm, cold == Celsius{-5}, warm >= cold);
}

void versions() {
  Version v1(1, 2), v2(1, 10), v3(1, 2);
  std::printf("%d%d%d%d%d%d\n", v1 < v2, v1 > v2, v1 <= v3, v2 >= v1, v1 != v3, v1 != v2);
}

void heaps() {
  Heap<int> largest;
  // std::greater reverses the ranking, so this heap yields 1 2 3 5 8 9 while the default one
  // yields 9 first.
  Heap<int, std::greater<int>> smallest;
  for (int x : {5, 1, 8, 3, 9, 2}) {
    largest.push(x);
    smallest.push(x);
  }
  while (!largest.empty())
    std::printf("%d", largest.pop());
  std::printf(" ");
  while (!smallest.empty())
    std::printf("%d", smallest.pop());
  std::printf("\n");
  Heap<Job, ByPriority> jobs;
  jobs.push({"low", 1});
  jobs.push({"high", 9});
  jobs.push({"mid", 5});
  // The popped temporary lives until the end of the full expression, so the pointer from c_str()
  // is still valid inside printf.
  while (!jobs.empty())
    std::printf("%s ", jobs.pop().name.c_str());
  // Returns true when x is longer, which ranks longer words lower, so they come out as a, dd, ccc,
  // bbbb.
  auto shorter = [](const std::string &x, const std::string &y) { return x.size() > y.size(); };
  Heap<std::string, decltype(shorter)> words(shorter);
  for (const char *w : {"ccc", "a", "bbbb", "dd"})
    words.push(w);
  while (!words.empty())
    std::printf("%s ", words.pop().c_str());
  std::printf("\n");
}

int main() {
  fractions();
  versions();
  heaps();
  return 0;
}
