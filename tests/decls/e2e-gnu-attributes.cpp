// GNU attributes keep what they do after conversion: packed and aligned
// records keep their size, alignment and member offsets (also with members
// that become the runtime's pointers and arrays, and under `#pragma pack`),
// packed members can be copied and moved, and start-up and exit functions
// still run.
// RUN: %e2e %s
#include <cstddef>
#include <cstdio>
#include <utility>

struct __attribute__((packed)) Header {
  char tag;
  int length;
  short flags;
};
struct __attribute__((packed)) Node {
  char kind;
  int *next;
  int values[2];
  const char *name;
};
struct [[gnu::packed]] Bracketed {
  char c;
  long l;
};
struct Tail {
  char c;
  int x;
} __attribute__((aligned(32)));
struct Raised {
  char c;
  int x __attribute__((aligned(16)));
};
// Lower than int's own alignment: ignored on its own, obeyed in a packed
// class.
struct Lowered {
  char c;
  int x __attribute__((aligned(2)));
};
// Packing drops x to alignment 1 and aligned(2) raises it again to 2, so x sits at offset 2 and
// the size is 6.
struct __attribute__((packed)) LoweredPacked {
  char c;
  int x __attribute__((aligned(2)));
};
// Only the marked members lose their padding: x lands at offset 1 and p at 5.
struct OnePacked {
  char c;
  int x __attribute__((packed));
  int *p __attribute__((packed));
};
#pragma pack(push, 2)
// Members are capped at alignment 2: with 8-byte pointers p starts at 2 and name at 10, and the 13
// bytes round up to 14.
struct Pragma {
  char c;
  int *p;
  char name[3];
};
template <class T> struct PragmaBox {
  char c;
  T value;
};
#pragma pack(pop)
// For a 2-byte short the alignment is 4: value sits at offset 4, and 6 bytes round up to 8.
template <class T> struct Spread {
  char c;
  T value __attribute__((aligned(2 * sizeof(T))));
};

struct Counter {
  static int hits __attribute__((aligned(16)));
  __attribute__((noinline)) int bump(int *by);
  [[gnu::always_inline]] int twice(int v) const { return 2 * v; }
};
int Counter::hits = 0;
__attribute__((cold)) int Counter::bump(int *by) { return hits += *by; }

static int helper(int a) __attribute__((noinline));
static int helper(int a) { return a + 1; }
__attribute__((always_inline)) inline int deref(const int *p) { return *p; }
__attribute__((warn_unused_result, hot)) int answer() { return 42; }
__attribute__((noreturn)) void fail() { throw 3; }
static char page[8] __attribute__((aligned(64)));

// Has only static zero initialisation, so nothing later overwrites the 7 that start stores.
static int started;
__attribute__((constructor)) static void start() { started = 7; }
__attribute__((destructor)) static void stop() { std::printf("stopped\n"); }

int main() {
  std::printf("sizes %zu %zu %zu %zu %zu %zu %zu %zu %zu %zu %zu\n",
              sizeof(Header), sizeof(Node), sizeof(Bracketed), sizeof(Tail),
              sizeof(Raised), sizeof(Lowered), sizeof(LoweredPacked),
              sizeof(OnePacked), sizeof(Pragma), sizeof(PragmaBox<long>),
              sizeof(Spread<short>));
  std::printf("aligns %zu %zu %zu %zu %zu %zu %zu %zu\n", alignof(Header),
              alignof(Node), alignof(Tail), alignof(Raised), alignof(Lowered),
              alignof(LoweredPacked), alignof(Pragma), alignof(Spread<int>));
  std::printf("offsets %zu %zu %zu %zu\n", offsetof(Header, flags),
              offsetof(Node, name), offsetof(OnePacked, p),
              offsetof(Pragma, name));

  int k = 5;
  Node a{'a', &k, {1, 2}, "first"};
  Node b = a;
  // The contents go to c and back to b, then c is refilled from a, so the printout reads no
  // moved-from node.
  Node c = std::move(b);
  b = std::move(c);
  c = a;
  Header h{'h', 10, 3};
  Header g = std::move(h);
  h = std::move(g);
  OnePacked one{'o', 4, &k};
  OnePacked two = std::move(one);
  Pragma p{'p', &k, "ab"};
  Pragma q = std::move(p);
  std::printf("copies %d %d %s %c %d %d %d %s\n", *b.next, b.values[1], c.name,
              h.tag, h.length + h.flags, two.x + *two.p, *q.p, q.name);

  Counter counter;
  std::printf("calls %d %d %d %d %d %d\n", helper(2), deref(&k), answer(),
              counter.bump(&k), counter.twice(3), started);
  std::printf("aligned %d %d\n",
              (int)(reinterpret_cast<std::size_t>(page) % 64),
              (int)(reinterpret_cast<std::size_t>(&Counter::hits) % 16));
  try {
    fail();
  } catch (int code) {
    std::printf("caught %d\n", code);
  }
}
