// A string literal given to a non-const `char *`, which C-style code does
// (and which C++ accepts with a warning): as an argument, as the
// initialiser of a local or global variable, assigned to one, returned,
// and as a member of an aggregate (also one made by new), an element of an
// array, a default member initialiser or a constructor's member
// initialiser.  The pointer
// reads the literal's characters; nothing writes through it.
// RUN: %e2e %s
#include <cstdint>
#include <cstdio>

static void report(uint64_t value, char *name, int flag) {
  printf("%s %d %c\n", name, (int)value + flag, name[1]);
}

static char *label = "global";

struct Item { char *name; int weight; };
static Item items[] = {{"one", 1}, {"two", 2}};
static char *words[] = {"alpha", "beta"};
static char *sized[3] = {"p", "q"};

struct Holder {
  char *first = "default";
  char *second;
  Item item;
  Holder() : second("ctor"), item{"member", 4} {}
};

static char *answer(int i) {
  if (i)
    return "yes";
  return "no";
}

int main() {
  report(5, "g_3", 1);
  char *step = "=";
  printf("%s %s\n", step, label);
  step = "H";
  label = "other";
  printf("%s %s\n", step, label);
  char *later;
  later = "xy";
  report(1, later, 2);

  Item local = {"local", 3};
  Item pair[2] = {{"a", 1}, {"b", 2}};
  char *letters[] = {"x", "y"};
  Holder h;
  Item *made = new Item{"heap", 5};
  printf("%s %s %s %s %s\n", items[1].name, words[0], sized[1], local.name,
         pair[1].name);
  printf("%s %s %s %s %s %d\n", letters[1], h.first, h.second, h.item.name,
         answer(0), sized[2] == nullptr);
  printf("%s %d\n", made->name, made->weight);
  delete made;
  return 0;
}
