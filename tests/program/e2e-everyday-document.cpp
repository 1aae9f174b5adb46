// A document model of the kind configuration code builds: a recursive value
// type over std::variant whose alternatives are a std::vector and a
// std::map of the value itself, built from nested initializer lists whose
// pairs convert literals and numbers to the value (through its `const char
// *`, `bool` and `double` constructors), printed by std::visit with an
// overloaded visitor whose closures walk the containers of the value type
// before that type is complete, and searched by key.
// RUN: %e2e %s
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct Value;
using Array = std::vector<Value>;
using Object = std::map<std::string, Value>;

struct Value {
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> data;
  Value() : data(nullptr) {}
  Value(bool b) : data(b) {}
  Value(double d) : data(d) {}
  Value(const char *s) : data(std::string(s)) {}
  Value(Array a) : data(std::move(a)) {}
  Value(Object o) : data(std::move(o)) {}
  const Value *find(const std::string &key) const {
    if (const Object *o = std::get_if<Object>(&data)) {
      auto it = o->find(key);
      return it == o->end() ? nullptr : &it->second;
    }
    return nullptr;
  }
};

template <class... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

static std::string dump(const Value &v) {
  return std::visit(
      Overloaded{[](std::nullptr_t) -> std::string { return "null"; },
                 [](bool b) -> std::string { return b ? "true" : "false"; },
                 [](double d) -> std::string {
                   char buf[32];
                   std::snprintf(buf, sizeof buf, "%g", d);
                   return buf;
                 },
                 [](const std::string &s) -> std::string { return "\"" + s + "\""; },
                 [](const Array &a) -> std::string {
                   std::string out = "[";
                   for (std::size_t i = 0; i < a.size(); ++i)
                     out += (i ? "," : "") + dump(a[i]);
                   return out + "]";
                 },
                 [](const Object &o) -> std::string {
                   std::string out = "{";
                   bool first = true;
                   for (const auto &[k, val] : o) {
                     out += (first ? "" : ",") + ("\"" + k + "\":") + dump(val);
                     first = false;
                   }
                   return out + "}";
                 }},
      v.data);
}

static int depth(const Value &v) {
  int deepest = 0;
  if (const Array *a = std::get_if<Array>(&v.data))
    for (const Value &e : *a)
      deepest = std::max(deepest, depth(e));
  if (const Object *o = std::get_if<Object>(&v.data))
    for (const auto &entry : *o)
      deepest = std::max(deepest, depth(entry.second));
  return deepest + 1;
}

int main() {
  Value doc = Object{{"name", "demo"},
                     {"size", 3.5},
                     {"on", true},
                     {"tags", Array{"a", true, Value()}},
                     {"nested", Object{{"x", 1.0}, {"list", Array{2.0, Array{}}}}}};
  std::printf("%s\n", dump(doc).c_str());
  if (const Value *n = doc.find("nested"))
    if (const Value *x = n->find("x"))
      std::printf("x=%s depth %d\n", dump(*x).c_str(), depth(doc));
  std::printf("%s %s\n", doc.find("missing") ? "found" : "missing",
              dump(*doc.find("name")).c_str());
  return 0;
}
