// A library's internals kept in an anonymous namespace inside its own
// namespace, as parsers written in one file keep them: names of that
// namespace reached through a function pointer typedef (a function that
// returns a converter chosen by flags) or through an enumeration used as a
// template argument (tag types dispatched by `axis_to_type<axis_child>()`)
// are printed without the unnamed scope; a member typedef of a class
// template naming a function pointer is named as the class names it; and
// a `0` that a template hands to a constructor as a null pointer stays a
// null pointer.
// RUN: %e2e %s
#include <cstdio>

namespace lib {
namespace {

typedef char *(*convert_t)(char *);

char *upper(char *s) {
  for (char *p = s; *p; ++p)
    if (*p >= 'a' && *p <= 'z')
      *p = char(*p - 'a' + 'A');
  return s;
}
char *keep(char *s) { return s; }
convert_t converter(unsigned flags) { return flags & 1 ? upper : keep; }

enum axis_t { axis_self, axis_child, axis_parent };
template <axis_t N> struct axis_to_type { static const axis_t axis = N; };

struct walker {
  template <class Tag> int step(Tag) { return 10 + int(Tag::axis); }
  int run(axis_t a) {
    switch (a) {
    case axis_self: return step(axis_to_type<axis_self>());
    case axis_child: return step(axis_to_type<axis_child>());
    default: return step(axis_to_type<axis_parent>());
    }
  }
};

template <typename T> struct auto_deleter {
  typedef void (*D)(T *);
  T *data;
  D deleter;
  auto_deleter(T *d, D del) : data(d), deleter(del) {}
  ~auto_deleter() {
    if (data)
      deleter(data);
  }
};

template <typename T> struct chunk {
  T value;
  static void destroy(chunk *c) {
    std::printf("destroy %d\n", int(c->value));
    delete c;
  }
};

template <typename T> int load(T value, bool keepIt) {
  auto_deleter<chunk<T> > chunks(0, chunk<T>::destroy);
  if (chunks.data)
    return -1;
  chunks.data = new chunk<T>{value};
  if (keepIt) {
    chunk<T> *kept = chunks.data;
    chunks.data = 0;
    int v = int(kept->value);
    delete kept;
    return v;
  }
  return 0;
}

} // namespace
} // namespace lib

int main() {
  char word[] = "parser";
  std::printf("%s\n", lib::converter(1)(word));
  std::printf("%s\n", lib::converter(0)(word));
  lib::walker w;
  std::printf("%d %d %d\n", w.run(lib::axis_self), w.run(lib::axis_child),
              w.run(lib::axis_parent));
  std::printf("%d\n", lib::load<char>('a', false));
  std::printf("%d\n", lib::load<int>(42, true));
  std::printf("%d\n", lib::load<long>(7, false));
  return 0;
}
