// Code of a library in its own namespace meeting the standard library: an
// overload in an anonymous namespace called by its bare name beside the
// namespace's own overloads, a factory's pointer to a class of the
// namespace handed to std::unique_ptr from outside it, and a map whose key
// and value are classes of the program built in place by emplace.
// RUN: %e2e %s

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace lib {
std::string show(int v) { return "i" + std::to_string(v); }
std::string show(double v, unsigned places);
namespace {
std::string show(double v, bool special, unsigned places) {
  return (special ? "s" : "d") + std::to_string((int)(v * places));
}
} // namespace
std::string show(double v, unsigned places) { return show(v, false, places); }
std::string both(double v) { return show(v, true, 2u) + show(3); }

class Reader {
public:
  explicit Reader(const char *name) : name_(name) {}
  const char *name() const { return name_; }
private:
  const char *name_;
};
class Builder {
public:
  Reader *make() const { return new Reader("reader"); }
};

struct Key {
  int n;
  const char *tag;
  Key(unsigned v) : n((int)v), tag("k") {}
  bool operator<(const Key &o) const { return n < o.n; }
};
struct Val {
  int *p;
  int v;
  Val(int x) : p(nullptr), v(x) {}
};
} // namespace lib

int main() {
  printf("%s %s\n", lib::show(1.5, 10u).c_str(), lib::both(2.0).c_str());
  lib::Builder builder;
  std::unique_ptr<lib::Reader> reader(builder.make());
  printf("%s\n", reader->name());
  std::map<lib::Key, lib::Val> m;
  m.emplace(3u, 30);
  m.emplace(lib::Key(1u), lib::Val(10));
  auto placed = m.emplace(2u, lib::Val(20));
  for (auto &kv : m)
    printf("%d%s=%d ", kv.first.n, kv.first.tag, kv.second.v);
  printf("%d\n", placed.second);
  return 0;
}
