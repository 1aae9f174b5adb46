// C strings end to end: literals passed to converted and library
// functions, character arrays filled from literals (escapes and embedded
// NUL bytes keep their values), character array members of classes
// initialised from literals, strdup/strndup/free, memcpy/memset, wide
// and Unicode literals, and std::string meeting literals and C strings
// through its operators and conversions.
// RUN: %e2e %s
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

int count(const char *s, char c) {
  int n = 0;
  for (; *s; ++s)
    if (*s == c)
      ++n;
  return n;
}

char *joined(const char *a, const char *b) {
  size_t la = strlen(a), lb = strlen(b);
  char *out = (char *)malloc(la + lb + 1);
  memcpy(out, a, la);
  memcpy(out + la, b, lb + 1);
  return out;
}

size_t units(const char16_t *s) {
  size_t n = 0;
  while (s[n])
    ++n;
  return n;
}

std::string greet(const std::string &name) { return "hello " + name; }

struct Rec { char name[8]; int score; };
struct Outer { Rec rec; int n; };

int main() {
  std::printf("%d %d\n", count("banana", 'a'), count("", 'x'));
  char *j = joined("con", "cat");
  std::printf("%s %zu\n", j, strlen(j));
  free(j);

  char *copy = strdup("duplicate");
  char *part = strndup("partial", 4);
  copy[0] = 'D';
  std::printf("%s %s\n", copy, part);
  free(copy);
  free(part);

  char buf[8] = "ab";
  char bytes[6] = "a\0b\tc";
  memset(buf + 2, 'z', 3);
  std::printf("%s %d %d %d %d\n", buf, buf[5], bytes[1], bytes[2], bytes[3]);
  const char *escapes = "q\"\\\001";
  std::printf("%zu %d %d %d\n", strlen(escapes), escapes[1], escapes[2],
              escapes[3]);

  const wchar_t *wide = L"wide\x263a" L"1";
  wchar_t wbuf[4] = L"hi";
  std::printf("%zu %d %d %d\n", wcslen(wide), (int)wide[4], (int)wide[5],
              (int)wbuf[1]);
  std::printf("%zu %d\n", units(u"utf\x3b1"), (int)U"\U0001F600"[0]);
  const char8_t *u8 = u8"\u20ac";
  std::printf("%d %d\n", (int)u8[0], (int)u8[2]);

  Rec r = {"ab", 1};
  Rec *p1 = new Rec{"cd", 2};
  Rec recs[2] = {{"ef", 3}, {"gh", 4}};
  Outer o = {{"ij", 5}, 6};
  std::printf("%s %s %s %s %s %d\n", r.name, p1->name, recs[0].name,
              recs[1].name, o.rec.name, o.n + p1->score);

  std::string s = "abc";
  const char *p = "abc";
  std::string t = s + "def" + p;
  t += "!";
  t += p;
  std::printf("%d %d %d %s %s\n", s == "abc", "abc" == s, s == p, t.c_str(),
              greet("you").c_str());
  return 0;
}
