// A C-style program whose API is declared `extern` (such functions keep
// their written signature) and the library calls it makes: va_list
// parameters of kept and converted signatures and of function types;
// addresses of converted pointers and arrays of strings handed to kept
// pointer-to-pointer parameters; a conditional operator mixing a kept
// function's raw result with a converted pointer; and function pointers
// crossing between the two signature kinds in both directions: a kept or
// library function stored as the program's function-pointer type (an
// adapter converts), a program function handed to a kept or library
// function-pointer parameter (it keeps its signature), through a cast to
// its own type or through a parameter of the program that reaches a
// library structure.
// RUN: %e2e %s
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// va_list.
extern int measure(const char *fmt, va_list ap);
int measure(const char *fmt, va_list ap) { return vsnprintf(nullptr, 0, fmt, ap); }
static int measureCopy(const char *fmt, std::va_list ap) {
  va_list copy;
  va_copy(copy, ap);
  int n = vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  return n;
}
typedef int (*Measure)(const char *, va_list);
extern int measureWith(int (*how)(const char *, va_list), const char *fmt, ...);
int measureWith(int (*how)(const char *, va_list), const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = how(fmt, ap);
  va_end(ap);
  return n;
}
static int measureBoth(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  Measure copying = measureCopy;
  int n = copying(fmt, ap) * 100 + measure(fmt, ap);
  va_end(ap);
  return n;
}

static void variadicForwarding() {
  std::printf("va_list %d %d %d\n", measureBoth("%d-%s", 42, "abc"),
              measureWith(measureCopy, "%d", 12345), measureWith(measure, "%s", "xy"));
}

// Pointer arguments of kept signatures.
struct Node { Node *next; int v; };
static int five = 5;
static Node spare = {nullptr, 4};
extern int lookup(void **out);
int lookup(void **out) { *out = &five; return 1; }
extern int split(const char *text, char **rest);
int split(const char *text, char **rest) {
  const char *dash = std::strchr(text, '-');
  *rest = const_cast<char *>(dash ? dash + 1 : text);
  return dash ? (int)(dash - text) : 0;
}
extern int find(const char *name, const char *const list[]);
int find(const char *name, const char *const list[]) {
  for (int i = 0; list[i]; i++)
    if (std::strcmp(list[i], name) == 0)
      return i;
  return -1;
}
extern int total(char **words, int n);
int total(char **words, int n) {
  int sum = 0;
  for (int i = 0; i < n; i++)
    sum += (int)std::strlen(words[i]);
  return sum;
}
extern Node *fresh();
Node *fresh() { return &spare; }

static void pointerArguments() {
  void *p = nullptr;
  lookup(&p);
  char *rest = nullptr;
  int head = split("ab-cde", &rest);
  static const char *const options[] = {"a", "bb", "ccc", nullptr};
  char one[] = "one", three[] = "three";
  char *words[] = {one, three};
  Node n = {nullptr, 1};
  Node *q = n.next ? n.next : fresh();
  Node *r = fresh() ? fresh() : n.next;
  Node *s = &n;
  Node *t = s->v ? s : fresh();
  std::printf("pointers %d %d %s %d %d %d %d %d\n", *(int *)p, head, rest,
              find("ccc", options), total(words, 2), q->v, r->v, t->v);
}

// Function pointers between the two kinds.
struct R { int v; };
typedef R *(*Step)(R *);
typedef void *(*Alloc)(void *ud, size_t n);
extern R *keep(R *r);
R *keep(R *r) { return r; }
static R *bump(R *r) { r->v += 10; return r; }
extern int applyStep(R *r, R *(*f)(R *));
int applyStep(R *r, R *(*f)(R *)) { return f(r)->v; }
extern void *plainAlloc(void *ud, size_t n);
void *plainAlloc(void *ud, size_t n) { return ud ? ud : std::malloc(n); }
extern int useAlloc(Alloc f, void *ud);
int useAlloc(Alloc f, void *ud) {
  int *p = (int *)f(ud, sizeof(int));
  *p = 9;
  int v = *p;
  if (!ud)
    std::free(p);
  return v;
}
static int callTwice(R *(*f)(R *), R *r) { return f(f(r))->v; }
static char *noEnv(const char *) { return nullptr; }
static char *(*getter)(const char *name);
static size_t (*length)(const char *) = std::strlen;

static volatile int signalled = 0;
static void onSignal(int) { signalled = signalled + 1; }
static void install(int sig, void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sigaction(sig, &sa, nullptr);
}
static void installVia(int sig, void (*handler)(int)) { install(sig, handler); }

static void functionPointers(int argc) {
  R a{1};
  Step kept = keep;
  Step steps[] = {keep, bump};
  int viaKept = kept(&a)->v + steps[1](&a)->v;
  int viaExtern = applyStep(&a, (Step)bump) + applyStep(&a, keep);
  int viaCast = callTwice((R * (*)(R *)) bump, &a);
  int cell = 0;
  int allocated = useAlloc(plainAlloc, nullptr) + useAlloc(plainAlloc, &cell) + cell;
  if (argc > 5)
    getter = &noEnv;
  else
    getter = &getenv;
  installVia(SIGUSR1, onSignal);
  raise(SIGUSR1);
  install(SIGUSR1, SIG_DFL);
  std::printf("functions %d %d %d %d %d %zu %d\n", viaKept, viaExtern, viaCast,
              allocated, getter("SURELY_NOT_SET_VULTIX") == nullptr, length("four"),
              signalled);
}

int main(int argc, char **) {
  variadicForwarding();
  pointerArguments();
  functionPointers(argc);
}
