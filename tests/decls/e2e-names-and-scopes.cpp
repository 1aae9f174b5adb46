// Names that whole programs use: classes and functions in an anonymous
// namespace (a base initialiser, a class template naming itself, a
// function declared with a default argument and defined after its callers),
// unnamed structs as the element type of a static array and of a member
// array, a static member of a class local to a function called by its
// qualified name, a member typedef of a class template in a member
// template's parameter, functions declared before a function template
// that calls them and defined after it, and `new T(this)` in a template
// choosing the constructor that takes the pointer.
// RUN: %e2e %s
#include <cstddef>
#include <cstdio>
#include <cstdlib>

namespace lib {
namespace {
struct Base { Base(int *p) : p(p) {} int *p; };
struct Derived : Base { Derived(int *p) : Base(p) {} };
template <class T> struct Chunk {
  static Chunk *create() { return new Chunk(); }
  Chunk *self() { return this; }
  T v{};
};
} // namespace
} // namespace lib

namespace {
void bump(bool b = true);
int counter = 0;
} // namespace
static int run() { bump(); bump(false); bump(); return counter; }
namespace {
void bump(bool b) { counter += b; }
} // namespace

static void anonymousNamespaces() {
  int x = 7;
  lib::Derived d(&x);
  lib::Chunk<int> *chunk = lib::Chunk<int>::create();
  chunk->v = 3;
  printf("anon %d %d %d\n", *d.p, chunk->self()->v, run());
}

static const struct { unsigned char left, right; } prio[] = {{10, 10}, {11, 12}};
struct State {
  int level;
  struct { const char *init; ptrdiff_t len; } capture[4];
};

static void unnamedStructs() {
  State s;
  s.level = 1;
  s.capture[0].init = "ab";
  s.capture[0].len = 2;
  s.capture[3].len = 9;
  State t = s;
  printf("unnamed %d %d %d %s %d %d\n", prio[1].left, prio[1].right, t.level,
         t.capture[0].init, (int)t.capture[0].len, (int)t.capture[3].len);
}

struct H {
  static int make(int n) {
    struct L {
      static int gen(int *p, int k) { return p[0] + k; }
      static int twice(int k) { return L::gen(&k, k); }
    };
    int v[2] = {n, 0};
    return L::gen(&v[0], 1) + L::twice(n);
  }
};

namespace ns {
template <class S> struct Dec {
  typedef unsigned short type;
  template <class T> static int process(const type *data, int n, T scale) {
    int s = 0;
    for (int i = 0; i < n; i++)
      s += data[i] * scale;
    return s;
  }
};
} // namespace ns

void *my_alloc(size_t n);
void my_free(void *p);
template <typename T, class K> int sortit(T *a, unsigned n, K key) {
  int *t = (int *)my_alloc(sizeof(int) * n);
  int sum = 0;
  for (unsigned i = 0; i < n; ++i)
    sum += t[i] = key(a[i]);
  my_free(t);
  return sum;
}
void *my_alloc(size_t n) { return malloc(n); }
void my_free(void *p) { free(p); }

struct Doc;
struct Node { explicit Node(Doc *d) : doc(d) {} Doc *doc; };
struct Element : Node { explicit Element(Doc *d) : Node(d), cdata(false) {} bool cdata; };
struct Doc { template <class T> T *make() { return new T(this); } };

static void scopes() {
  unsigned short d[3] = {1, 2, 3};
  int a[2] = {1, 2};
  Doc doc;
  Element *e = doc.make<Element>();
  printf("scopes %d %d %d %d %d\n", H::make(1), ns::Dec<int>::process(d, 3, 2),
         sortit(a, 2u, [](int x) { return x * 3; }), e->doc == &doc, e->cdata);
}

int main() {
  anonymousNamespaces();
  unnamedStructs();
  scopes();
  return 0;
}
