// A plugin registry of the kind applications grow: a singleton holding
// std::function factories in a std::map, a class template whose
// constructor registers a lambda making its type under a `const char *`
// name (a call the lambda leaves open in the template, which passes the
// name to a `const std::string &`), static registrar objects, plugins with
// state, and a configuration struct with default member initialisers.
// RUN: %e2e %s
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <stdexcept>

class Plugin {
public:
  virtual ~Plugin() = default;
  virtual std::string run(const std::string &input) = 0;
  virtual const char *name() const = 0;
};

class Registry {
public:
  using Factory = std::function<std::unique_ptr<Plugin>()>;
  static Registry &instance() {
    static Registry r;
    return r;
  }
  bool add(const std::string &name, Factory f) { return factories_.emplace(name, std::move(f)).second; }
  std::unique_ptr<Plugin> make(const std::string &name) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) throw std::out_of_range("no plugin " + name);
    return it->second();
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto &kv : factories_) out.push_back(kv.first);
    return out;
  }

private:
  Registry() = default;
  std::map<std::string, Factory> factories_;
};

template <class T> struct AutoRegister {
  explicit AutoRegister(const char *name) {
    Registry::instance().add(name, [] { return std::make_unique<T>(); });
  }
};

class Upper : public Plugin {
public:
  std::string run(const std::string &in) override {
    std::string s = in;
    for (char &c : s) if (c >= 'a' && c <= 'z') c -= 32;
    return s;
  }
  const char *name() const override { return "upper"; }
};

class Reverse : public Plugin {
public:
  std::string run(const std::string &in) override { return std::string(in.rbegin(), in.rend()); }
  const char *name() const override { return "reverse"; }
};

class Counter : public Plugin {
  int calls_ = 0;
public:
  std::string run(const std::string &in) override { return std::to_string(++calls_) + ":" + std::to_string(in.size()); }
  const char *name() const override { return "count"; }
};

static AutoRegister<Upper> regUpper("upper");
static AutoRegister<Reverse> regReverse("reverse");
static AutoRegister<Counter> regCounter("count");

struct Config {
  std::string greeting = "hello";
  int repeat{2};
  std::vector<std::string> chain{"upper", "reverse"};
  std::map<std::string, int> limits{{"max", 10}};
  std::shared_ptr<Plugin> extra = nullptr;
};

std::string pipeline(const Config &cfg) {
  std::string s = cfg.greeting;
  for (int i = 0; i < cfg.repeat; ++i)
    for (const auto &n : cfg.chain) s = Registry::instance().make(n)->run(s);
  if (cfg.extra) s += "+" + cfg.extra->run(s);
  return s;
}

int main() {
  for (const auto &n : Registry::instance().names()) std::printf("%s ", n.c_str());
  std::printf("\n");
  Config c;
  std::printf("%s\n", pipeline(c).c_str());
  c.repeat = 1;
  c.extra = Registry::instance().make("count");
  std::printf("%s\n", pipeline(c).c_str());
  std::printf("%s\n", pipeline(c).c_str());
  std::printf("dup %d\n", Registry::instance().add("upper", nullptr));
  try {
    Registry::instance().make("missing");
  } catch (const std::out_of_range &e) {
    std::printf("%s\n", e.what());
  }
  std::printf("%d %zu\n", c.limits.at("max"), c.chain.size());
  return 0;
}
