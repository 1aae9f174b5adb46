// What programs ask of the runtime beyond pointers: character arrays of a
// few thousand elements initialised in every form, and the library's
// pre-standard hash containers keyed by C strings, which hash the string
// and not its address.
// RUN: %e2e %s
#include <cstdio>
#include <cstring>
#include <ext/hash_map>

struct Buffer {
  char data[4096];
  int used;
};
static char banner[4096] = {'o', 'k'};

int main() {
  char text[4096] = "hello";
  char zero[4096] = {0};
  Buffer b = {{'x', 'y'}, 2};
  printf("%s %zu %d %c%c %d %s\n", text, strlen(text), (int)zero[4095],
         b.data[0], b.data[1], b.used, banner);

  __gnu_cxx::hash_map<const char *, int> counts;
  const char *apple = "apple";
  counts[apple] = 3;
  counts["pear"] = 4;
  ++counts[apple];
  char copy[] = "pear";
  __gnu_cxx::hash<const char *> hasher;
  printf("%zu %d %d\n", counts.size(), counts[apple],
         hasher(copy) == hasher("pear"));
}
