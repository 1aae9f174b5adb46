// C-style code end to end: cells with a tagged union allocated by malloc
// (never constructed, so the union's bookkeeping holds garbage until the
// first store), a growing string buffer, a ring buffer of a struct with an
// array member, and a table of factories kept in a std::map whose
// function-pointer values are called through the map's iterator.
// RUN: %e2e %s
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

// Cells form trees of numbers, texts and pairs; show walks a tree recursively and appends its
// printed form to a string buffer. Each buffer must go through sb_init before its first append,
// and whoever set it up frees data afterwards. main prints one hand-built tree, pushes a ring
// buffer past its capacity and drains it, then builds further cells through factories looked up by
// name.
struct StrBuf {
  char *data;
  size_t len;
  size_t cap;
};

static void sb_init(StrBuf *sb) {
  sb->data = NULL;
  sb->len = sb->cap = 0;
}

static void sb_append(StrBuf *sb, const char *s) {
  size_t n = strlen(s);
  // The extra 1 is for the terminator, which len leaves out. With len 6, cap 8 and a
  // three-character s, 10 bytes are needed, so cap doubles to 16.
  if (sb->len + n + 1 > sb->cap) {
    size_t cap = sb->cap ? sb->cap : 8;
    while (cap < sb->len + n + 1)
      cap *= 2;
    // On the first append data is NULL, so realloc allocates afresh. s must not point into data,
    // which may move here.
    sb->data = (char *)realloc(sb->data, cap);
    sb->cap = cap;
  }
  memcpy(sb->data + sb->len, s, n + 1);
  sb->len += n;
}

static void sb_append_int(StrBuf *sb, int v) {
  char tmp[24];
  snprintf(tmp, sizeof tmp, "%d", v);
  sb_append(sb, tmp);
}

enum Kind { K_NUM, K_TEXT, K_PAIR };

struct Cell {
  Kind kind;
  union {
    double num;
    char text[12];
    struct {
      Cell *car;
      Cell *cdr;
    } pair;
  } u;
};

static Cell *num(double d) {
  Cell *c = (Cell *)malloc(sizeof(Cell));
  memset(c, 0x5a, sizeof(Cell));
  c->kind = K_NUM;
  c->u.num = d;
  return c;
}

static Cell *text(const char *s) {
  Cell *c = (Cell *)calloc(1, sizeof *c);
  c->kind = K_TEXT;
  // calloc zeroed the cell, so copying at most 11 characters leaves text[11] as the terminator and
  // cuts longer input.
  strncpy(c->u.text, s, sizeof c->u.text - 1);
  return c;
}

static Cell *pair(Cell *a, Cell *b) {
  Cell *c = (Cell *)malloc(sizeof(Cell));
  memset(c, 0x31, sizeof(Cell));
  c->kind = K_PAIR;
  c->u.pair.car = a;
  c->u.pair.cdr = b;
  return c;
}

static void show(const Cell *c, StrBuf *sb) {
  switch (c->kind) {
  // The cast drops the fraction, so 3.7 is shown as 3.
  case K_NUM: sb_append_int(sb, (int)c->u.num); break;
  case K_TEXT: sb_append(sb, c->u.text); break;
  case K_PAIR:
    sb_append(sb, "(");
    show(c->u.pair.car, sb);
    sb_append(sb, " . ");
    show(c->u.pair.cdr, sb);
    sb_append(sb, ")");
    break;
  }
}

#define RING_SIZE 4
struct Ring {
  int items[RING_SIZE];
  // head equals tail both when the ring is empty and when it is full, so count tells the two
  // apart.
  int head, tail, count;
};

static bool ring_push(Ring *r, int v) {
  if (r->count == RING_SIZE)
    return false;
  r->items[r->tail] = v;
  r->tail = (r->tail + 1) % RING_SIZE;
  r->count++;
  return true;
}

static bool ring_pop(Ring *r, int *v) {
  if (r->count == 0)
    return false;
  *v = r->items[r->head];
  r->head = (r->head + 1) % RING_SIZE;
  r->count--;
  return true;
}

typedef Cell *(*Factory)(double);

static Cell *make_num(double d) { return num(d * 2); }
static Cell *make_pair(double d) { return pair(num(d), text("x")); }

static Cell *build(const std::map<std::string, Factory> &factories,
                   const std::string &name, double arg) {
  // find leaves the map unchanged for an unknown name; the null result then makes main print a
  // dash.
  auto it = factories.find(name);
  return it != factories.end() ? it->second(arg) : nullptr;
}

int main() {
  Cell *tree = pair(num(1), pair(text("two"), num(3.7)));
  StrBuf out;
  sb_init(&out);
  show(tree, &out);
  printf("%s len=%zu\n", out.data, out.len);
  free(out.data);

  Ring r = {};
  for (int i = 1; i <= 6; ++i)
    if (!ring_push(&r, i * 10))
      printf("full at %d\n", i);
  int v;
  while (ring_pop(&r, &v))
    printf("pop %d\n", v);

  std::map<std::string, Factory> factories;
  factories["num"] = make_num;
  factories["pair"] = &make_pair;
  const char *requests[] = {"num", "pair", "none"};
  for (const char *request : requests) {
    Cell *c = build(factories, request, 4);
    StrBuf sb;
    sb_init(&sb);
    if (c)
      show(c, &sb);
    else
      sb_append(&sb, "-");
    printf("%s: %s\n", request, sb.data);
    free(sb.data);
  }
  return 0;
}
