// Idioms of C programs and of the C-style C++ whole applications are made
// of: the struct hack (a trailing array of bound 1 indexed past its
// bound in a larger allocation), GNU computed goto with large and small
// label tables, `struct stat a, b;`, a string literal chosen by `?:` and
// NULL passed to overloads, C casts that downcast and drop const, a const
// pointer and a call result chosen by `?:`, `new T(f())` of a value of T,
// and a template's call passing a literal or a `const char *` to a
// `std::string` parameter.
// RUN: %e2e %s
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

struct Closure { int n; int upvalue[1]; };
struct Text { int length; char chars[1]; };

static void structHack() {
  Closure *c = (Closure *)malloc(offsetof(Closure, upvalue) + 3 * sizeof(int));
  c->n = 3;
  for (int i = 0; i < 3; i++)
    c->upvalue[i] = i * 10;
  int *tail = c->upvalue;
  Text *t = (Text *)malloc(sizeof(Text) + 8);
  strcpy(t->chars, "longer");
  t->length = (int)strlen(t->chars);
  printf("hack %d %d %s %d\n", c->upvalue[2], tail[1], t->chars, t->length);
  free(t);
  free(c);
}

#define L8(x) &&x, &&x, &&x, &&x, &&x, &&x, &&x, &&x
static int bigTable(const int *code) {
  static const void *const table[65] = {&&op_end, L8(op_inc), L8(op_inc),
                                        L8(op_inc), L8(op_inc), L8(op_inc),
                                        L8(op_inc), L8(op_inc), L8(op_inc)};
  int acc = 0;
  goto *table[*code];
op_inc: {
  acc++;
  code++;
  goto *table[*code];
}
op_end:
  return acc;
}

static int smallTable(const int *code) {
  static const void *const table[3] = {&&op_inc, &&op_twice, &&op_end};
  int acc = 0;
  goto *table[*code];
op_inc:
  acc++;
  code++;
  goto *table[*code];
op_twice:
  if (acc < 100) {
    int doubled = acc * 2;
    acc = doubled;
  }
  code++;
  goto *table[*code];
op_end:
  return acc;
}

static void computedGoto() {
  int big[] = {1, 2, 64, 0};
  int small[] = {0, 0, 1, 0, 2};
  printf("goto %d %d\n", bigTable(big), smallTable(small));
}

static void statDeclarations() {
  struct stat a, b;
  memset(&a, 0, sizeof a);
  a.st_size = 12;
  b = a;
  struct stat c, d;
  c = b;
  d = c;
  printf("stat %d\n", (int)d.st_size);
}

static int show(const char *s) { return printf("text %s\n", s); }
static int show(bool b) { return printf("bool %d\n", b); }
static int pick(const char *a, const char *b) { return a ? 1 : b ? 2 : 3; }
static int pick(bool a, bool b) { return 4 + a + b; }

static void overloads(int argc) {
  show(argc > 0 ? "true" : "false");
  show(argc > 5 ? "many" : "few");
  const char *s = "x";
  printf("pick %d %d\n", pick(NULL, s), pick(s, NULL));
}

struct A { virtual ~A() {} int v = 1; };
struct B : A { int w = 2; };
static int readDerived(const A *p) { B *b = (B *)p; b->w += 1; return b->w; }

struct Cell { int v; };
typedef Cell *PCell;
static PCell same(PCell p) { return p; }
struct Holder { PCell t; };

static void casts(int argc) {
  B b;
  printf("cast %d", readDerived(&b));
  Cell c{5};
  Cell *cells[1] = {&c};
  Cell **i = cells;
  const PCell id = &c;
  Holder h;
  h.t = (argc > 5 ? id : same(id));
  printf(" %d %d\n", (*i)->v, h.t->v);
}

struct Item { int v; Item *next; };
static Item make(int v) { return Item{v, nullptr}; }

static void newFromValue() {
  Item *p = new Item(make(5));
  Item *q = new Item(*p);
  q->v += 1;
  printf("new %d %d %d\n", p->v, q->v, p->next == nullptr);
}

// Calls that the instantiation resolves: a string literal and a
// `const char *` of a dependent call reach `std::string` parameters.
struct Keys { int add(const std::string &k, const std::string &v) { return (int)(k.size() * 10 + v.size()); } };
template <typename T> struct Name { static const char *name() { return "dbl"; } };
template <typename T> int addKeys(Keys &keys, T v) {
  return keys.add("key", Name<T>::name()) + keys.add(std::string("k"), Name<T>::name()) + (int)v;
}

static void dependentLibraryArguments() {
  Keys keys;
  printf("keys %d\n", addKeys(keys, 1.0));
}

int main(int argc, char **) {
  structHack();
  computedGoto();
  statDeclarations();
  overloads(argc);
  casts(argc);
  newFromValue();
  dependentLibraryArguments();
  return 0;
}
