// Unions as C programs (interpreters among them) use them: a union of
// structs that share their first members is written through one member and
// copied through the other; a pointer to a member that was never active is
// written through; a union is assigned into memory from malloc or realloc
// that was never constructed; a union is copied whole while no member of it
// was made active; memory that held an array of unions of structs (a hash
// table's nodes) is used again for smaller unions, whose slots find what
// the nodes left there.
// RUN: %e2e %s
#include <cstdio>
#include <cstdlib>
#include <cstring>

union Value { void *p; long long i; double d; };
struct TValue { Value value_; unsigned char tt_; };

// Two structs with a common initial sequence in one union.
union StackValue {
  TValue val;
  struct { Value value_; unsigned char tt_; unsigned short delta; } tbclist;
};

static void commonInitialSequence() {
  StackValue s[2];
  s[0].val.value_.i = 42;
  s[0].val.tt_ = 3;
  s[0].tbclist.delta = 7;
  TValue copy = s[0].val;
  s[1] = s[0];
  printf("cis %lld %d %d %lld\n", copy.value_.i, copy.tt_, s[1].tbclist.delta,
         s[1].val.value_.i);
}

// The other member's bytes hold pointers when the inactive one is written.
struct UpVal {
  union {
    struct { UpVal *next; UpVal **previous; } open;
    TValue value;
  } u;
};

static void throughPointerToInactiveMember() {
  UpVal uv;
  UpVal *self = &uv;
  uv.u.open.next = nullptr;
  uv.u.open.previous = &self;
  TValue src;
  src.value_.i = 5;
  src.tt_ = 3;
  TValue *slot = &uv.u.value;
  slot->value_ = src.value_;
  slot->tt_ = src.tt_;
  TValue again = *slot;
  printf("inactive %lld %d %lld\n", uv.u.value.value_.i, uv.u.value.tt_,
         again.value_.i);
}

// Storage that no constructor ever ran on.
static void intoMallocMemory() {
  unsigned char *raw = (unsigned char *)malloc(sizeof(TValue));
  for (size_t k = 0; k < sizeof(TValue); k++)
    raw[k] = 0x5a;
  TValue *t = (TValue *)raw;
  TValue src;
  src.value_.i = 7;
  src.tt_ = 1;
  t->value_ = src.value_;
  t->tt_ = src.tt_;
  printf("malloc %lld %d\n", t->value_.i, t->tt_);

  TValue *many = (TValue *)malloc(2 * sizeof(TValue));
  memset(many, 0x33, 2 * sizeof(TValue));
  many[0] = src;
  many = (TValue *)realloc(many, 4 * sizeof(TValue));
  memset(many + 2, 0x77, 2 * sizeof(TValue));
  many[3].value_.d = 2.5;
  many[2] = many[0];
  printf("realloc %lld %lld %.1f\n", many[0].value_.i, many[2].value_.i,
         many[3].value_.d);
  free(many);
  free(raw);
}

// A union copied while its bytes were written through a struct sharing
// them, none of its own members ever set.
struct Header { int kind; int size; };
union Cell { Header h; struct { int kind; int size; int extra; } big; };

static void copiedWithoutActiveMember() {
  Cell c;
  Header *h = &c.h;
  h->kind = 4;
  h->size = 9;
  Cell d = c;
  Cell e;
  e.big.extra = 1;
  e = c;
  printf("bytes %d %d %d\n", d.h.kind, d.h.size, e.h.size);
}

// The nodes of a table: a key with its own value beside the node's value.
union Node {
  struct NodeKey {
    Value value_;
    unsigned char tt_, key_tt;
    int next;
    Value key_val;
  } u;
  TValue i_val;
};
struct Link { union { long len; Link *next; } u; };

static void memoryUsedAgain() {
  const size_t bytes = 8 * sizeof(Node) + 64;
  void *mem = calloc(1, bytes);
  Node *nodes = (Node *)mem;
  for (int i = 0; i < 8; i++) {
    nodes[i].u.key_val.i = i;
    nodes[i].u.key_tt = 1;
    nodes[i].i_val.value_.i = 10 * i;
  }
  long keys = 0;
  for (int i = 0; i < 8; i++)
    keys += nodes[i].u.key_val.i + nodes[i].u.value_.i;
  Link *links = (Link *)mem;
  size_t count = bytes / sizeof(Link);
  for (size_t k = 0; k < count; k++)
    links[k].u.len = (long)k;
  links[1].u.next = &links[0];
  int wrong = 0;
  for (size_t k = 2; k < count; k++)
    wrong += links[k].u.len != (long)k;
  printf("again %ld %d %ld\n", keys, wrong, links[1].u.next->u.len);
  free(mem);
}

int main() {
  commonInitialSequence();
  throughPointerToInactiveMember();
  intoMallocMemory();
  copiedWithoutActiveMember();
  memoryUsedAgain();
  return 0;
}
