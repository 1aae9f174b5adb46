// String literals: runtime arrays of their own element type (wide and
// Unicode literals keep their prefix), escapes that keep every byte's
// value, character arrays filled item by item, smart pointers for
// character-pointer parameters, plain literals where they must stay
// constant or meet std::string's templates and conversions.  The output
// compiles with the test runtime.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: FileCheck %s --match-full-lines < %t.cpp
// RUN: %rt-cxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %rt-gxx -Wno-unused -fsyntax-only %t.cpp
// RUN: %vultix -pointer ::my::ptr %s -- -std=c++20 \
// RUN:   | FileCheck %s --check-prefix=USER
#include <string>

void narrow(const char *);
void wide(const wchar_t *);
void utf16(const char16_t *);
void utf32(const char32_t *);
void utf8(const char8_t *);
void takesString(std::string);
void takesConstRef(const std::string &);

void literals() {
  const char *a = "ab";
  const char *b = "t\tq\001\0z\"\\";
  const wchar_t *w = L"w\x263a" L"1";
  const char16_t *u = u"u";
  const char32_t *U = U"\U0001F600";
  const char8_t *u8 = u8"\xe2\x82\xac";
  char buf[8] = "ab";
  char none[4] = "";
  wchar_t wbuf[3] = L"hi";
  narrow("x");
  wide(L"x");
  utf16(u"x");
  utf32(U"x");
  utf8(u8"x");
  (void)a, (void)b, (void)w, (void)u, (void)U, (void)u8, (void)buf, (void)none, (void)wbuf;
}
// CHECK-LABEL: void literals({{.*}}
// CHECK: {{.*}} a = {{.*}}::boost::brelm_array<char const, 3>(__y(), new (__y()) ::boost::node<std::array<char const, 3>>{"ab"})};
// CHECK: {{.*}} b = {{.*}}::boost::brelm_array<char const, 9>(__y(), new (__y()) ::boost::node<std::array<char const, 9>>{"t\tq\001\000z\"\\"})};
// CHECK: {{.*}} w = {{.*}}::boost::brelm_array<wchar_t const, 4>(__y(), new (__y()) ::boost::node<std::array<wchar_t const, 4>>{L"w\x263a" L"1"})};
// CHECK: {{.*}} u = {{.*}}::boost::brelm_array<char16_t const, 2>(__y(), new (__y()) ::boost::node<std::array<char16_t const, 2>>{u"u"})};
// CHECK: {{.*}} U = {{.*}}::boost::brelm_array<char32_t const, 2>(__y(), new (__y()) ::boost::node<std::array<char32_t const, 2>>{U"\x1f600"})};
// CHECK: {{.*}} u8 = {{.*}}::boost::brelm_array<char8_t const, 4>(__y(), new (__y()) ::boost::node<std::array<char8_t const, 4>>{u8"{{.*}}"})};
// CHECK: {{.*}} buf = ::boost::brelm_array<char, 8>(__y(), new (__y()) ::boost::node<std::array<char, 8>>{'a', 'b', 0});
// CHECK: {{.*}} none = ::boost::brelm_array<char, 4>(__y(), new (__y()) ::boost::node<std::array<char, 4>>{0});
// CHECK: {{.*}} wbuf = ::boost::brelm_array<wchar_t, 3>(__y(), new (__y()) ::boost::node<std::array<wchar_t, 3>>{'h', 'i', 0});
// CHECK: narrow(__y(), ::boost::brelm_ptr<char const>(__y(), "x"));
// CHECK: wide(__y(), ::boost::brelm_ptr<wchar_t const>(__y(), L"x"));
// CHECK: utf16(__y(), ::boost::brelm_ptr<char16_t const>(__y(), u"x"));
// CHECK: utf32(__y(), ::boost::brelm_ptr<char32_t const>(__y(), U"x"));
// CHECK: utf8(__y(), ::boost::brelm_ptr<char8_t const>(__y(), u8"x"));

// std::string takes the raw literal (and the raw pointer): its operators
// deduce the character type from a `const C *`, and its conversions would
// need a second user-defined conversion from a smart pointer.
bool strings(std::string s, const char *p) {
  std::string t = "lit";
  takesString("v");
  takesConstRef("r");
  takesString(p);
  s += "x";
  return s == "y" || "z" == s || s == p || t + "w" == s;
}
// CHECK-LABEL: bool strings({{.*}}
// CHECK: std::string t = std::string("lit");
// CHECK: takesString(__y(), std::basic_string<{{.*}}>("v"));
// CHECK: takesConstRef(__y(), std::basic_string<{{.*}}>("r"));
// CHECK: takesString(__y(), std::basic_string<{{.*}}>(static_cast<const char *>(p)));
// CHECK: s += "x";
// CHECK: return s == "y" || "z" == s || s == static_cast<const char *>(p) || t + "w" == s;

// A body kept raw keeps plain literals.
[[clang::annotate("vultix::raw_body")]] const char *raw() { return "r"; }
// CHECK-LABEL: {{.*}} raw({{.*}}
// CHECK: return "r";

// USER-LABEL: void literals({{.*}}
// USER: ::my::ptr<const char> a = ::my::ptr<const char>{__y(), "ab"};
// USER: narrow(__y(), ::my::ptr<char const>(__y(), "x"));
