// Empty tag classes and value-initialised classes beside constructors that
// take a tag: a class built from the proxy alone must not be taken for a
// conversion from the proxy (the overload taking a tag would win over the
// one meant), while `{}` of every kind still builds it: returned, as a
// default argument (of a function and of a lambda), in an aggregate, as a
// call argument and in containers.
// RUN: %e2e %s
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct in_place_t { explicit in_place_t() = default; };
struct unexpect_t { unexpect_t() = default; };
struct no_init_t {};

// Overloads chosen by tags, and a default constructor beside them.
struct Slot {
  Slot() : kind(0), text("default") {}
  Slot(no_init_t) : kind(1), text("no-init") {}
  Slot(in_place_t, const char *s) : kind(2), text(s) {}
  Slot(unexpect_t, int code) : kind(3), text(std::to_string(code)) {}
  int kind;
  std::string text;
  int *where = nullptr;
};

template <class T> struct Holder {
  Holder() : value(), tagged(false) {}
  Holder(no_init_t) : value(), tagged(true) {}
  template <class... A> Holder(in_place_t, A &&...a) : value(a...), tagged(false) {}
  T value;
  bool tagged;
};

static void tag_overloads() {
  Slot a;
  Slot b{no_init_t{}};
  Slot c(in_place_t{}, "in-place");
  Slot d(unexpect_t{}, 42);
  Holder<Slot> h;
  Holder<Slot> n{no_init_t{}};
  Holder<std::string> s(in_place_t{}, "held");
  Slot *p = new Slot();
  std::printf("tags: %d %s %d %s %d %s %d %s\n", a.kind, a.text.c_str(),
              b.kind, b.text.c_str(), c.kind, c.text.c_str(), d.kind,
              d.text.c_str());
  std::printf("held: %d %d %d %s %d\n", h.value.kind, h.tagged, n.tagged,
              s.value.c_str(), p->kind);
  delete p;
}

struct Tag {};
struct Counted { Counted() : v(3) {} int v; int *p = nullptr; };
struct Plain { Plain() = default; int v = 4; };
struct Agg { Counted c; Plain p; Tag t; int x; };
struct Members { Counted c = {}; Plain p = {}; Tag t = {}; Counted arr[2] = {}; };

static Counted make_counted() { return {}; }
static Tag make_tag() { return {}; }
static int take(Counted c = {}, Plain p = {}, Tag t = {}) { return c.v * 10 + p.v; }
template <class T> T value_of() { return {}; }
template <class T> int with_default(T t = {}) { return sizeof(t) > 0; }

static void empty_braces() {
  Counted a = {};
  Tag t = {};
  Counted arr[3] = {};
  Agg g = {};
  Agg g2{{}, {}, {}, 1};
  Members m;
  Tag made = make_tag();
  (void)t;
  (void)made;
  std::printf("braces: %d %d %d %d %d %d %d\n", a.v, arr[2].v, g.c.v, g2.x,
              m.c.v, m.arr[1].v, make_counted().v);
  std::printf("arguments: %d %d %d %d\n", take(), take({}, {}, {}),
              value_of<Counted>().v, with_default<Tag>() + with_default<Counted>());
  auto lambda = [](Counted c = {}, Tag = {}) { return c.v; };
  std::printf("lambda: %d\n", lambda());
  std::vector<Counted> v(2);
  v.push_back({});
  v.emplace_back();
  std::map<int, Counted> map;
  map[1];
  map.insert({2, {}});
  std::printf("containers: %zu %d %d\n", v.size(), map[1].v, map[2].v);
}

int main() {
  tag_overloads();
  empty_braces();
  return 0;
}
