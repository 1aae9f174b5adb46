// Library code that builds a class of the program from the values it is
// given, where the class's constructors take the proxy after conversion:
// a std::pair or std::tuple built from values (directly, in a map's
// initializer list, with one or several converted members), try_emplace's
// mapped value from one or several arguments or from a value of the class
// itself, beside emplace and emplace_back that did so already.
// RUN: %e2e %s
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct Val {
  double d;
  Val(double x) : d(x) {}
};

struct Two {
  int a;
  const char *b;
  Two(int x, const char *y) : a(x), b(y) {}
};

static void pairsAndTuples() {
  std::pair<std::string, Val> p{"x", 3.0};
  std::pair<const std::string, Val> q("y", 4.0);
  std::pair<Val, Val> both(1.0, 2.0);
  std::map<std::string, Val> m{{"z", 5.0}, {"w", 6.0}};
  std::tuple<int, Val, std::string> t(7, 8.0, "t");
  std::printf("%.1f %.1f %.1f %.1f %zu %.1f %.1f\n", p.second.d, q.second.d,
              both.first.d + both.second.d, m.at("z").d, m.size(),
              std::get<1>(t).d, std::get<0>(t) + 0.5);
  p = {"again", 9.0};
  std::printf("%s %.1f\n", p.first.c_str(), p.second.d);
}

static void emplaced() {
  std::map<std::string, Val> m;
  m.emplace("k", 3.5);
  m.try_emplace("j", 4.5);
  Val given(1.25);
  m.try_emplace("g", given);
  bool again = m.try_emplace("j", 99.0).second;
  std::map<int, Two> named;
  named.try_emplace(1, 10, "ten");
  named.emplace(2, Two(20, "twenty"));
  std::vector<Val> v;
  v.emplace_back(5.5);
  std::printf("%.1f %.1f %.2f %d %s %d %.1f\n", m.at("k").d, m.at("j").d,
              m.at("g").d, again, named.at(1).b, named.at(2).a, v[0].d);
}

int main() {
  pairsAndTuples();
  emplaced();
  return 0;
}
