// Operators of user classes: arithmetic, compound and unary members,
// friend operators (also <<), subscripts returning values and rows,
// prefix and postfix increments, a call operator, conversion operators,
// and defaulted comparisons (<=> and ==), which keep the bool they must
// return.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <compare>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

class Vec2 {
public:
  Vec2() : x(0), y(0) {}
  Vec2(double x, double y) : x(x), y(y) {}
  Vec2 operator+(const Vec2 &o) const { return Vec2(x + o.x, y + o.y); }
  Vec2 operator-(const Vec2 &o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(double s) const { return Vec2(x * s, y * s); }
  Vec2 &operator+=(const Vec2 &o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2 operator-() const { return Vec2(-x, -y); }
  bool operator==(const Vec2 &o) const { return x == o.x && y == o.y; }
  double operator[](int i) const { return i == 0 ? x : y; }
  friend Vec2 operator*(double s, const Vec2 &v) { return v * s; }
  friend std::ostream &operator<<(std::ostream &os, const Vec2 &v) {
    return os << "(" << v.x << ", " << v.y << ")";
  }
  double x, y;
};

struct Version {
  int major, minor, patch;
  auto operator<=>(const Version &) const = default;
  bool operator==(const Version &) const = default;
};
// CHECK:      struct Version
// CHECK:      std::strong_ordering operator<=>(
// CHECK-NEXT: const Version &) const = default;
// CHECK:      {{^    }}bool operator==(
// CHECK-NEXT: const Version &) const = default;

class Counter {
  int value_;
public:
  explicit Counter(int v = 0) : value_(v) {}
  Counter &operator++() { ++value_; return *this; }
  Counter operator++(int) { Counter old = *this; ++value_; return old; }
  Counter &operator--() { --value_; return *this; }
  int operator()(int step) const { return value_ * step; }
  operator int() const { return value_; }
  explicit operator bool() const { return value_ != 0; }
  bool operator<(const Counter &o) const { return value_ < o.value_; }
};

struct Matrix {
  double data[2][2];
  Matrix operator*(const Matrix &o) const {
    Matrix r{};
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k)
          r.data[i][j] += data[i][k] * o.data[k][j];
    return r;
  }
  double *operator[](int row) { return data[row]; }
};

int main() {
  Vec2 a(1, 2), b(3.5, -1);
  Vec2 c = a + b * 2.0;
  c += a;
  Vec2 d = 0.5 * -c;
  std::cout << "c=" << c << " d=" << d << " c[1]=" << c[1] << "\n";
  printf("equal %d %d\n", a == Vec2(1, 2), a == b);
  printf("noteq %d\n", a != b);

  Version v1{1, 2, 3}, v2{1, 3, 0};
  printf("cmp %d %d %d %d\n", v1 < v2, v1 == v2, v2 >= v1, (v1 <=> v2) < 0);

  Counter cnt(3);
  Counter before = cnt++;
  ++cnt;
  --cnt;
  int asInt = cnt;
  printf("counter %d %d %d call %d\n", (int)before, asInt, static_cast<int>(cnt), cnt(5));
  if (cnt)
    printf("nonzero\n");
  Counter zero;
  printf("zero bool %d less %d\n", static_cast<bool>(zero), zero < cnt);

  Matrix m{};
  m.data[0][0] = 1; m.data[0][1] = 2; m.data[1][0] = 3; m.data[1][1] = 4;
  Matrix sq = m * m;
  printf("sq %.0f %.0f %.0f %.0f\n", sq.data[0][0], sq.data[0][1], sq.data[1][0], sq.data[1][1]);
  sq[1][1] = 99;
  printf("set %.0f\n", sq[1][1]);

  std::vector<Vec2> path{a, b, c};
  Vec2 sum;
  for (const Vec2 &p : path)
    sum += p;
  std::cout << "sum " << sum << std::endl;
  return 0;
}
