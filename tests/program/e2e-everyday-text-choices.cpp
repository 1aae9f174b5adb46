// Text chosen at run time in everyday code: conditionals whose arms are
// string literals inside function templates (returning a std::string,
// meeting a std::string arm, initialising a std::string), if constexpr
// branches choosing a description, a generic lambda printing the c_str()
// of a temporary std::string, and range-for loops over braced lists of
// literals into std::string and std::string_view.
// RUN: %e2e %s
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <class T> std::string yesNo(T v) { return v ? "yes" : "no"; }

template <class T> std::string pointee(const T *p) {
  return p ? "points at " + std::to_string(*p) : "null";
}

template <class T> std::string sign(T v) {
  std::string s = v < 0 ? "negative" : "not negative";
  return s + " " + std::to_string(v);
}

template <class T> std::string plural(T count, const std::string &word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

template <class T> std::string describe(const T &v) {
  if constexpr (std::is_same_v<T, bool>)
    return v ? "true" : "false";
  else if constexpr (std::is_integral_v<T>)
    return "int " + std::to_string(v);
  else if constexpr (std::is_pointer_v<T>)
    return v ? "pointer to " + describe(*v) : "null pointer";
  else
    return "text " + std::string(v);
}

void conditionalsInTemplates() {
  int seven = 7;
  const int *none = nullptr;
  std::printf("%s %s %s\n", yesNo(1).c_str(), yesNo(0.0).c_str(), yesNo(&seven).c_str());
  std::printf("%s / %s\n", pointee(&seven).c_str(), pointee(none).c_str());
  std::printf("%s / %s\n", sign(-3).c_str(), sign(2.5).c_str());
  std::printf("%s, %s\n", plural(1, "apple").c_str(), plural(3u, "pear").c_str());
}

void descriptionsThroughGenericLambda() {
  int k = 5;
  int *some = &k;
  int *nothing = nullptr;
  std::string word = "word";
  auto show = [](const auto &v) { std::printf("[%s]", describe(v).c_str()); };
  show(true);
  show(42);
  show(some);
  show(nothing);
  show(word);
  std::printf("\n");
  auto shout = [](const auto &v) {
    std::string s = describe(v);
    for (char &c : s)
      if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    return s;
  };
  std::printf("%s %s\n", shout(false).c_str(), shout(some).c_str());
}

void loopsOverLiteralLists() {
  std::size_t total = 0;
  for (std::string s : {"alpha", "be", "gam"}) {
    s += "!";
    total += s.size();
    std::printf("%s ", s.c_str());
  }
  std::printf("= %zu\n", total);
  for (std::string_view v : {"one", "three", "seven"})
    std::printf("%zu%c ", v.size(), v.front());
  std::printf("\n");
  std::vector<std::string> kept;
  for (const std::string &s : {"x", "yy", "zzz"})
    kept.push_back(s + s);
  for (const char *p : {"raw", "pointers"})
    kept.push_back(p);
  for (const auto &s : kept)
    std::printf("%s;", s.c_str());
  std::printf("\n");
}

int main() {
  conditionalsInTemplates();
  descriptionsThroughGenericLambda();
  loopsOverLiteralLists();
  return 0;
}
