// Value classes of everyday code: a money type and a 2-D vector with the
// usual operator overloads (arithmetic, compound assignment, comparison
// through <=>, unary minus, subscript, stream-like printing); CRTP bases
// that add comparisons and instance counting; a container with its own
// iterator used by range-for and algorithms; comparators that capture
// (sort by a key table, a std::set ordered by a capturing lambda, a
// priority queue); and members reached through their base's name.
// RUN: %e2e %s
#include <algorithm>
#include <compare>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <queue>
#include <set>
#include <string>
#include <vector>

// Exercises small value types, bases parameterised by their derived class, a ring buffer with
// iterators, capturing comparators and hidden base members. Each group builds its own objects and
// prints results; the live-instance counter is the only state kept outside them. Many operators
// are derived from one primitive, such as + from += or > from <, so a change to the primitive
// changes the rest. The containers and algorithms depend on their comparators staying consistent
// while elements are held or sorted.
class Money {
public:
  constexpr Money() = default;
  constexpr explicit Money(long cents) : cents_(cents) {}
  // Both parts are simply added, so of(12, 50) is 1250 cents.
  static Money of(long units, long cents) { return Money(units * 100 + cents); }
  Money &operator+=(Money other) {
    cents_ += other.cents_;
    return *this;
  }
  Money &operator-=(Money other) {
    cents_ -= other.cents_;
    return *this;
  }
  friend Money operator+(Money a, Money b) { return a += b; }
  friend Money operator-(Money a, Money b) { return a -= b; }
  Money operator-() const { return Money(-cents_); }
  Money operator*(int times) const { return Money(cents_ * times); }
  // The defaulted form compares cents_ and also supplies ==, which gives std::sort and
  // std::max_element their ordering.
  auto operator<=>(const Money &) const = default;
  explicit operator bool() const { return cents_ != 0; }
  std::string text() const {
    // The sign is printed separately because -50 / 100 is 0 and would lose it; -50 cents prints as
    // "-0.50".
    long a = cents_ < 0 ? -cents_ : cents_;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%ld.%02ld", cents_ < 0 ? "-" : "", a / 100, a % 100);
    return buf;
  }

private:
  long cents_ = 0;
};

struct Vec2 {
  double x = 0, y = 0;
  Vec2 operator+(const Vec2 &o) const { return {x + o.x, y + o.y}; }
  Vec2 operator*(double k) const { return {x * k, y * k}; }
  // Returns a reference so that c[1] += 0.5 changes the vector. Index 0 is x and any other index
  // is y.
  double &operator[](int i) { return i == 0 ? x : y; }
  double operator[](int i) const { return i == 0 ? x : y; }
  bool operator==(const Vec2 &) const = default;
};
// A double on the left can't have member operators, so this free function swaps the operands.
Vec2 operator*(double k, const Vec2 &v) { return v * k; }

static void valueTypes() {
  Money price = Money::of(12, 50), tax(125);
  Money total = price + tax;
  total -= Money(75);
  std::printf("%s %s %s\n", total.text().c_str(), (-total).text().c_str(),
              (price * 3).text().c_str());
  std::printf("%d %d %d %d\n", price < total, price == Money(1250), total > tax,
              bool(Money()) ? 1 : 0);
  std::vector<Money> bills{Money(300), Money(120), Money(990), Money(5)};
  std::sort(bills.begin(), bills.end());
  Money sum = std::accumulate(bills.begin(), bills.end(), Money());
  std::printf("min %s max %s sum %s\n", bills.front().text().c_str(),
              std::max_element(bills.begin(), bills.end())->text().c_str(),
              sum.text().c_str());
  Vec2 a{1, 2}, b{3, 4};
  Vec2 c = a + 2.0 * b;
  c[1] += 0.5;
  const Vec2 &cc = c;
  std::printf("%.1f %.1f %d %d\n", cc[0], cc[1], a == Vec2{1, 2}, a == b);
}

// Derived only has to supply <. The friends are found through the base class when two Derived
// objects are compared.
template <class Derived> struct Comparable {
  friend bool operator>(const Derived &a, const Derived &b) { return b < a; }
  friend bool operator<=(const Derived &a, const Derived &b) { return !(b < a); }
  friend bool operator!=(const Derived &a, const Derived &b) { return a < b || b < a; }
};

// Each Derived gets its own alive counter, because each instantiation has its own static member.
template <class Derived> struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  // Copies must count too, since the destructor decrements for them; without this the counter
  // would drift below the real number.
  Counted(const Counted &) { ++alive; }
  ~Counted() { --alive; }
  // The cast is valid only when Derived really inherits from Counted<Derived>, as Version does.
  const Derived &self() const { return static_cast<const Derived &>(*this); }
  std::string describe() const { return self().name() + "#" + std::to_string(alive); }
};

struct Version : Comparable<Version>, Counted<Version> {
  int major, minor;
  Version(int a, int b) : major(a), minor(b) {}
  bool operator<(const Version &o) const {
    return major != o.major ? major < o.major : minor < o.minor;
  }
  std::string name() const { return std::to_string(major) + "." + std::to_string(minor); }
};

static void crtp() {
  Version v1(1, 4), v2(2, 0);
  std::printf("%d %d %d %d\n", v1 > v2, v1 <= v2, v1 != v2, v2 != Version(2, 0));
  {
    std::vector<Version> more{{0, 1}, {3, 2}};
    std::printf("alive %d %s\n", Counted<Version>::alive, more[1].describe().c_str());
  }
  // The two vector elements are gone with their block, so the count falls from 4 back to 2.
  std::printf("alive %d %s\n", Version::alive, v1.describe().c_str());
}

// Keeps the newest n elements in an array it owns. n must be above zero because positions are
// taken modulo cap_, and T needs a default constructor for new T[n].
template <class T> class Ring {
public:
  explicit Ring(std::size_t n) : data_(new T[n]), cap_(n) {}
  ~Ring() { delete[] data_; }
  // A copied data_ pointer would be deleted by both rings.
  Ring(const Ring &) = delete;
  void push(const T &v) {
    // When full, this slot is the oldest one, so it is overwritten and start_ moves on. With four
    // slots, pushing 1, 4, 9, 16, 25, 36 leaves 9 to 36.
    data_[(start_ + size_) % cap_] = v;
    if (size_ < cap_)
      ++size_;
    else
      start_ = (start_ + 1) % cap_;
  }
  class iterator {
  public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    iterator(const Ring *r, std::size_t i) : ring_(r), i_(i) {}
    // i_ counts from the oldest element, not from slot 0. That keeps begin and end distinct in a
    // full ring, where both would land on the same slot.
    const T &operator*() const { return ring_->data_[(ring_->start_ + i_) % ring_->cap_]; }
    iterator &operator++() {
      ++i_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++i_;
      return old;
    }
    bool operator==(const iterator &o) const { return i_ == o.i_ && ring_ == o.ring_; }
    bool operator!=(const iterator &o) const { return !(*this == o); }

  private:
    const Ring *ring_;
    std::size_t i_;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size_); }

private:
  T *data_;
  std::size_t cap_, start_ = 0, size_ = 0;
};

// Borrows the range without owning it, so the loop and sort in iterators() change raw itself.
struct Span {
  int *first, *last;
  int *begin() const { return first; }
  int *end() const { return last; }
};

static void iterators() {
  Ring<int> ring(4);
  for (int i = 1; i <= 6; ++i)
    ring.push(i * i);
  for (int v : ring)
    std::printf("%d ", v);
  std::printf("\n");
  int big = 0;
  for (auto it = ring.begin(); it != ring.end(); it++)
    big += *it > 10;
  std::printf("big %d count %ld\n", big, long(std::count_if(ring.begin(), ring.end(), [](int v) { return v % 2 == 0; })));
  Ring<std::string> words(2);
  words.push("a");
  words.push("bb");
  words.push("ccc");
  std::string joined;
  for (const std::string &w : words)
    joined += w + "/";
  std::printf("%s\n", joined.c_str());
  int raw[] = {5, 3, 8, 1};
  Span span{raw, raw + 4};
  for (int &v : span)
    v *= 2;
  std::sort(span.begin(), span.end());
  for (int v : span)
    std::printf("%d ", v);
  std::printf("\n");
}

static void comparators() {
  std::vector<std::string> names{"delta", "alpha", "charlie", "bravo"};
  std::map<std::string, int> rank{{"alpha", 3}, {"bravo", 1}, {"charlie", 4}, {"delta", 2}};
  // Captured by reference since operator[] is not const. Each name needs an entry in rank, or the
  // lookup would insert one with rank 0.
  std::sort(names.begin(), names.end(),
            [&rank](const std::string &a, const std::string &b) { return rank[a] < rank[b]; });
  for (const auto &n : names)
    std::printf("%s ", n.c_str());
  std::printf("\n");
  int pivot = 10;
  auto byDistance = [pivot](int a, int b) {
    int da = a > pivot ? a - pivot : pivot - a, db = b > pivot ? b - pivot : pivot - b;
    // The second comparison keeps equally distant values apart: without it the set would treat 9
    // and 11 as duplicates and drop one.
    return da != db ? da < db : a < b;
  };
  // The comparator has a capture and so no default constructor, which is why the object is passed
  // in.
  std::set<int, decltype(byDistance)> near(byDistance);
  for (int v : {1, 9, 14, 10, 30, 7, 12})
    near.insert(v);
  for (int v : near)
    std::printf("%d ", v);
  std::printf("\n");
  const char *labels[] = {"low", "mid", "high"};
  int weights[] = {5, 1, 3};
  // True when a weighs less than b, so the queue pops the heaviest first: low, high, mid. The
  // weights must not change while indices are queued.
  auto heavier = [&weights](int a, int b) { return weights[a] < weights[b]; };
  std::priority_queue<int, std::vector<int>, decltype(heavier)> queue(heavier);
  for (int i = 0; i < 3; ++i)
    queue.push(i);
  while (!queue.empty()) {
    std::printf("%s ", labels[queue.top()]);
    queue.pop();
  }
  std::printf("\n");
  std::vector<int *> ptrs;
  for (int &w : weights)
    ptrs.push_back(&w);
  int descending = -1;
  // Multiplying by -1 reverses the order, so the pointers lead to 5, 3, 1 while weights stays as
  // it was.
  std::stable_sort(ptrs.begin(), ptrs.end(),
                   [descending](const int *a, const int *b) { return *a * descending < *b * descending; });
  std::printf("%d %d %d\n", *ptrs[0], *ptrs[1], *ptrs[2]);
  // Compares remainders by 10, giving 11, 23, 35, 9.
  std::function<bool(int, int)> stored = [pivot](int a, int b) { return a % pivot < b % pivot; };
  std::vector<int> mods{23, 11, 35, 9};
  std::sort(mods.begin(), mods.end(), stored);
  std::printf("%d %d %d %d\n", mods[0], mods[1], mods[2], mods[3]);
}

struct Animal {
  const char *sound = "...";
  int legs = 4;
  const char *speak() const { return sound; }
};
// Its members hide those of Animal without replacing them, so a Bird holds two sounds and two leg
// counts. speak is not virtual, and each version reads the sound of its own class.
struct Bird : Animal {
  const char *sound = "tweet";
  int legs = 2;
  const char *speak() const { return sound; }
  int totalLegs() const { return legs + Animal::legs + this->Animal::legs; }
};

static void baseNames() {
  Bird b;
  b.Animal::sound = "chirp";
  b.Animal::legs = 1;
  Bird *p = &b;
  // Raises the base count from 1 to 2 and leaves Bird's own at 2, so totalLegs gives 2 + 2 + 2 =
  // 6.
  p->Animal::legs += 1;
  std::printf("%s %s %d %d %d\n", b.speak(), b.Animal::speak(), b.legs, b.Animal::legs,
              p->totalLegs());
}

int main() {
  valueTypes();
  crtp();
  iterators();
  comparators();
  baseNames();
  return 0;
}
