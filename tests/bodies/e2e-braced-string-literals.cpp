// Character arrays given a string literal in braces, as C programs write
// them (a tool's default output name `{ PROGNAME ".out" }`): a global whose
// bound the literal gives, one with a longer bound, an unsigned one, a
// member of an aggregate, a default member initialiser, rows of a
// two-dimensional array, a local, a constant local and a static local.
// Each is written to, read, measured and searched afterwards.
// RUN: %e2e %s
#include <cstdio>
#include <cstring>

#define PROGNAME "luac"
static char Output[] = {PROGNAME ".out"};
static const char *output = Output;
static char fixed[16] = {"abc"};
static unsigned char bytes[] = {"\x01\x02"};
struct Named {
  char name[8];
  int n;
};
static Named named = {{"nm"}, 3};
struct Holder {
  char tag[6] = {"tag"};
  int k = 1;
};
static char table[2][8] = {{"ab"}, {"cd"}};
static char words[][6] = {{"one"}, "two"};

static void globals() {
  Output[0] = 'L';
  std::strcat(fixed, "def");
  char *dot = std::strchr(Output, '.');
  std::printf("globals: %s %s %zu %s %zu %d %s %d %d\n", Output, output,
              sizeof(Output), fixed, sizeof(bytes), bytes[1], named.name,
              named.n, (int)(dot - Output));
  std::printf("rows: %s %s %s %s\n", table[0], table[1], words[0], words[1]);
}

static void locals() {
  char local[] = {"local"};
  const char msg[10] = {"hi"};
  static char kept[] = {"kept"};
  kept[0] = 'K';
  local[0] = 'L';
  Holder h;
  h.tag[0] = 'T';
  std::printf("locals: %s %s %zu %s %s %d\n", local, msg, sizeof(local), kept,
              h.tag, h.k);
}

int main() {
  globals();
  locals();
  locals();
  return 0;
}
