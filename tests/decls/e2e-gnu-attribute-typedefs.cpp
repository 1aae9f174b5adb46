// GNU attributes on typedefs and alias declarations keep what they do after
// conversion: an alignment raised or lowered through the type name changes
// the classes that use it, and may_alias stays on the name that reads
// another type's object.
// RUN: %e2e %s
#include <cstddef>
#include <cstdio>

typedef int Wide __attribute__((aligned(8)));
typedef short Narrow __attribute__((aligned(1)));
typedef int *Slot __attribute__((aligned(16)));
using Line __attribute__((aligned(16))) = char;
typedef int Alias __attribute__((may_alias));

struct WithWide {
  char c;
  Wide x;
};
struct WithLine {
  char c;
  Line l;
};
struct WithNarrow {
  char c;
  Narrow n;
};

int main() {
  int v = 5;
  Alias *a = (Alias *)&v;
  std::printf("%zu %zu %zu %zu %zu\n", sizeof(WithWide), offsetof(WithWide, x),
              sizeof(WithLine), offsetof(WithLine, l), sizeof(WithNarrow));
  std::printf("%zu %zu %zu %zu %d\n", alignof(Wide), alignof(Narrow),
              alignof(Slot), alignof(Line), *a);
}
