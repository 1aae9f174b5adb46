// Templates whose bodies use namespace-scope variables declared before them
// and defined after them: the declarations printed for them stay outside
// the template heads.
// RUN: %e2e %s

#include <cstdio>

extern int base;
extern int *cursor;
extern const char *label;
namespace cfg {
extern int scale;
}

template <class T> int offset(T v) { return base + int(v); }

template <class T> int through(T v) { return *cursor + int(v) * cfg::scale; }

template <class T> struct Reader {
  int read(T v) const { return base * int(v); }
  template <class U> int mix(U u) const { return int(u) + *cursor; }
};

template <class T> const char *name(T) { return label; }

int caller() { return offset(1) + through(2); }

int base = 5;
int spare = 2;
int *cursor = &spare;
const char *label = "lbl";
namespace cfg {
int scale = 3;
}

int main() {
  Reader<int> r;
  printf("%d %d %d %d %s\n", caller(), offset(2.5), r.read(3), r.mix(4.0),
         name(1));
}
