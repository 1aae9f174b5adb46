// Sum types and views of everyday code: a std::variant whose alternatives
// include pointers, visited with std::visit, a visitor class and a generic lambda, and with
// std::holds_alternative / std::get_if; std::optional of values and of
// pointers as lookup results; std::string_view splitting and trimming; and
// structured bindings over maps, pairs and structs.
// RUN: %e2e %s
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Four groups of checks run in turn from main, share no state and print what they compute. Variant
// cells become text through one visitor, and lookups return an optional that callers test before
// use. The pointers and string views that helpers hand back refer to the caller's own data, so the
// vector, map or characters behind them must stay alive and in place while they are used.
struct Node {
  int value;
  Node *next;
};

using Cell = std::variant<int, double, const char *, Node *>;

struct CellPrinter {
  std::string operator()(int v) const { return "int " + std::to_string(v); }
  // std::to_string writes six decimals, so 2.5 becomes "2.500000" and the first four characters
  // leave "2.50".
  std::string operator()(double v) const { return "double " + std::to_string(v).substr(0, 4); }
  std::string operator()(const char *v) const { return std::string("text ") + v; }
  // Sums from the given node to the end of its chain: &a gives 1+2+3 = 6, &b gives 5, and a null
  // pointer gives 0.
  std::string operator()(Node *v) const {
    int sum = 0;
    for (Node *n = v; n; n = n->next)
      sum += n->value;
    return "list " + std::to_string(sum);
  }
};

static std::string cellText(const Cell &cell) { return std::visit(CellPrinter{}, cell); }

static bool cellSet(const Cell &cell) {
  // std::visit needs one return type across all alternatives, which true and false provide. Zero
  // numbers and null pointers count as unset.
  return std::visit([](auto &&v) { return v ? true : false; }, cell);
}

static void variants() {
  Node c{3, nullptr}, b{2, &c}, a{1, &b};
  std::vector<Cell> cells{Cell{7}, Cell{2.5}, Cell{"hi"}, Cell{&a}};
  cells.push_back(&b);
  cells.emplace_back("bye");
  for (const Cell &cell : cells)
    std::printf("%s\n", cellText(cell).c_str());
  int texts = 0;
  for (const Cell &cell : cells)
    if (std::holds_alternative<const char *>(cell))
      ++texts;
  // The cast selects the Node * alternative, since a bare nullptr would fit const char * equally
  // well. This null cell makes the count 6 of 7.
  cells.push_back(static_cast<Node *>(nullptr));
  int set = 0;
  for (const Cell &cell : cells)
    set += cellSet(cell);
  std::printf("texts %d set %d of %zu\n", texts, set, cells.size());
  if (Node *const *head = std::get_if<Node *>(&cells[3]))
    std::printf("head %d next %d\n", (*head)->value, (*head)->next->value);
  cells[0] = &c;
  std::printf("index %zu %s\n", cells[0].index(), cellText(cells[0]).c_str());
}

struct Employee {
  std::string name;
  int age;
  Employee *manager;
};

// Accepts digits only: "007" gives 7, while an empty text, a sign or a letter as in "4x2" gives
// nullopt.
static std::optional<int> parseInt(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9')
      return {};
    value = value * 10 + (ch - '0');
  }
  return value;
}

// Returns the first match as a pointer into staff, which goes stale once the vector reallocates.
static std::optional<Employee *> findByName(std::vector<Employee> &staff,
                                           std::string_view name) {
  for (Employee &e : staff)
    if (e.name == name)
      return &e;
  return std::nullopt;
}

static void optionals() {
  for (const char *s : {"42", "", "4x2", "007"}) {
    std::optional<int> n = parseInt(s);
    std::printf("[%s] -> %s %d\n", s, n ? "some" : "none", n.value_or(-1));
  }
  std::vector<Employee> staff{{"ada", 36, nullptr}, {"bob", 28, nullptr}};
  // Reserving may move the elements, so it comes before the manager pointer into staff is taken.
  staff.reserve(4);
  staff[1].manager = &staff[0];
  if (auto found = findByName(staff, "bob"); found && (*found)->manager)
    std::printf("bob reports to %s\n", (*found)->manager->name.c_str());
  std::optional<Employee *> missing = findByName(staff, "eve");
  std::printf("eve %s\n", missing.has_value() ? "found" : "missing");
  std::optional<Employee> copy;
  copy = staff[0];
  // The optional holds its own Employee, so this prints 37 beside an unchanged 36.
  copy->age += 1;
  std::printf("%s %d %d\n", copy->name.c_str(), copy->age, staff[0].age);
}

static std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ')
    s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return s;
}

// N separators give N+1 parts, empty ones included, so the line in views() yields five with the
// fourth empty.
static std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = s.find(sep, start);
    // For the last part at is npos, and substr cuts the oversized length down to what remains.
    parts.push_back(trim(s.substr(start, at - start)));
    if (at == std::string_view::npos)
      break;
    start = at + 1;
  }
  return parts;
}

static void views() {
  const char *line = " alpha, beta ,gamma,, delta ";
  std::vector<std::string_view> parts = split(line, ',');
  // A view has no terminating null, so the printed length must be passed explicitly.
  for (std::string_view p : parts)
    std::printf("<%.*s>", int(p.size()), p.data());
  std::printf(" %zu\n", parts.size());
  std::string owned(parts[1]);
  std::string_view prefix = std::string_view(owned).substr(0, 2);
  std::printf("%s %d %d\n", owned.c_str(), int(prefix.size()),
              prefix == "be" ? 1 : 0);
  char buffer[] = "key=value";
  std::string_view kv(buffer);
  std::size_t eq = kv.find('=');
  std::printf("%.*s|%.*s\n", int(eq), kv.data(), int(kv.size() - eq - 1),
              kv.data() + eq + 1);
}

struct Point {
  int x, y;
};

// Returns the highest score and its key's characters, owned by the map. Ties go to the earlier
// key, and an empty map gives -1 and "".
static std::pair<int, const char *> minMaxName(const std::map<std::string, int> &m) {
  int best = -1;
  const char *who = "";
  for (const auto &[name, score] : m)
    if (score > best) {
      best = score;
      who = name.c_str();
    }
  return {best, who};
}

static void bindings() {
  std::map<std::string, int> scores{{"ann", 3}, {"ben", 9}, {"cal", 5}};
  for (auto &[name, score] : scores)
    score *= 2;
  for (const auto &[name, score] : scores)
    std::printf("%s=%d ", name.c_str(), score);
  std::printf("\n");
  auto [best, who] = minMaxName(scores);
  std::printf("best %s %d\n", who, best);
  std::map<int, std::vector<Point>> rows;
  rows[1].push_back({1, 2});
  rows[1].push_back({3, 4});
  rows[0].push_back({5, 6});
  for (const auto &[row, points] : rows)
    for (auto [x, y] : points)
      std::printf("%d:(%d,%d) ", row, x, y);
  std::printf("\n");
  int values[3] = {4, 5, 6};
  // The names are references to the array elements, so setting q changes values[1].
  auto &[p, q, r] = values;
  q = 50;
  std::printf("%d %d %d\n", p, values[1], r);
  if (auto [it, inserted] = scores.insert({"dan", 1}); inserted)
    std::printf("inserted %s\n", it->first.c_str());
  // try_emplace leaves an existing key alone, so again is false and the value stays 1.
  auto [it2, again] = scores.try_emplace("dan", 7);
  std::printf("%d %d\n", again ? 1 : 0, it2->second);
  for (auto [lo, hi] = std::pair{0, 5}; lo < hi; ++lo, --hi)
    std::printf("%d-%d ", lo, hi);
  switch (auto [x, y] = Point{2, 3}; x * y) {
  case 6:
    std::printf("six %d\n", x + y);
    break;
  default:
    std::printf("other\n");
  }
}

int main() {
  variants();
  optionals();
  views();
  bindings();
  return 0;
}
