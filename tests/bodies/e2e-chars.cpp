// Characters through pointers: character arrays initialised from
// literals, walked, changed and reversed through char pointers, counted
// through pointers to const, and a two-dimensional character array,
// convert and print what the original prints.
// RUN: %e2e %s

#include <cstdio>

int length(const char *s) {
  int n = 0;
  while (s[n] != '\0')
    ++n;
  return n;
}

void upcase(char *s) {
  for (; *s; ++s)
    if (*s >= 'a' && *s <= 'z')
      *s = *s - 'a' + 'A';
}

void reverse(char *s) {
  char *e = s + length(s) - 1;
  while (s < e) {
    char t = *s;
    *s++ = *e;
    *e-- = t;
  }
}

int count(const char *s, char c) {
  int n = 0;
  for (const char *p = s; *p; ++p)
    n += *p == c;
  return n;
}

int main() {
  char word[16] = "hello";
  char copy[16];
  int i = 0;
  for (; word[i]; ++i)
    copy[i] = word[i];
  copy[i] = '\0';
  upcase(word);
  reverse(copy);
  char grid[2][4] = {"abc", "xyz"};
  printf("%s %s %d %d %c\n", word, copy, length(word), count("banana", 'a'),
         grid[1][2]);
  return 0;
}
