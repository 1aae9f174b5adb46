// Initialisers of everyday classes holding library members: a std::vector
// member built with parentheses keeps them (braces would make a one-element
// vector), in a class, in a class template and in a constructor defined out
// of its class; direct-initialisation with arguments that depend on a
// template parameter keeps its argument list; pointer members with braced
// default initialisers; library members with empty braces; nullptr meeting
// std::shared_ptr (member initialisers, default initialisers, comparisons
// in templates); new with a braced argument and with NULL forwarded to a
// pointer parameter.
// RUN: %e2e %s
#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// With n = 3 the parentheses give adj three zeros, weights three sevens and name "ggg"; braces
// around n would make adj a single element holding 3.
struct Graph {
  std::vector<std::size_t> adj;
  std::vector<int> weights;
  std::string name;
  Graph(std::size_t n) : adj(n), weights(n, 7), name(3, 'g') {}
};

template <class T> struct Table {
  // The inner vector holds two copies of v and is then repeated n times, so Table(4, 9) has four
  // zeroed cells and four rows of {9, 9}.
  std::vector<T> cells;
  std::vector<std::vector<T>> rows;
  Table(std::size_t n, T v) : cells(n), rows(n, std::vector<T>(2, v)) {}
};

struct Apart {
  std::vector<double> xs;
  Apart(int n);
};
Apart::Apart(int n) : xs(n, 0.5) {}

// Each term fills its own decimal places: 3000 + 700 + 30, then 4 + 2 + 9 = 15 from the table,
// then 5 * 10000, giving 53745.
int parenMembers() {
  Graph g(3);
  Table<int> t(4, 9);
  Apart a(5);
  return int(g.adj.size()) * 1000 + g.weights[2] * 100 + int(g.name.size()) * 10 +
         int(t.cells.size() + t.rows[3].size() + t.rows[0][1]) + int(a.xs.size() * 10000);
}

template <class T> int dependentDirect(T n) {
  // The distribution requires 2 <= n - 2, so n must be at least 4. For n = 10 the bounds add 2800,
  // the vector 10 + 11, the string 10 and the pair 20, in all 2851.
  std::uniform_int_distribution<> d(2, n - 2);
  std::vector<T> v(n, n + 1);
  std::string s(n, 'x');
  std::pair<T, T> p(n, 2 * n);
  return d.a() * 1000 + d.b() * 100 + int(v.size() + v[0]) + int(s.size()) + p.second;
}

struct Link {
  int v = 4;
  Link *next{};
  Link *prev{nullptr};
  // Holds the address of the object being built; the implicit copy would carry over the old
  // address, so the l.self == &l test needs l itself.
  Link *self{this};
  int *values{};
};

template <class T> struct Holder {
  T *first{};
  T *second{nullptr};
};

// One bit per pointer, so 63 means that all six hold and a lower value shows which failed.
int pointerBraces() {
  Link l;
  Holder<int> h;
  return (l.next == nullptr) + 2 * (l.prev == nullptr) + 4 * (l.self == &l) +
         8 * (l.values == nullptr) + 16 * (h.first == nullptr) + 32 * (h.second == nullptr);
}

struct Whole {
  int v;
  Whole(int x) : v(x) {}
};

struct Defaults {
  std::vector<int> more = std::vector<int>(3, 1);
  std::string s = std::string(4, 'z');
  // The double is truncated, so w.v is 2.
  Whole w = Whole(2.7);
};

struct Narrowed {
  Whole a;
  Whole b{5};
  // Parentheses allow the narrowing from double to int that braces would reject: 4.9 is stored as
  // 4.
  Narrowed(double d) : a(d) {}
};

int convertedArguments() {
  Defaults d;
  Narrowed n(4.9);
  return int(d.more.size() * 1000 + d.s.size() * 100) + d.w.v * 10 + n.a.v + n.b.v;
}

struct Emptied {
  std::vector<int> e{};
  std::string s{};
  std::map<int, int> m{};
  Emptied(int n) { e.resize(n); s.assign(n, 'a'); m[n] = n; }
};

int libraryEmptyBraces() {
  Emptied x(3);
  return int(x.e.size() * 100 + x.s.size() * 10 + x.m.size());
}

struct Chain {
  // The initialiser belongs to other alone; next is set by whichever constructor runs.
  std::shared_ptr<Chain> next, other = nullptr;
  std::shared_ptr<int> value{nullptr};
  Chain() : next(nullptr) {}
  explicit Chain(std::shared_ptr<Chain> n) : next(n) {}
};

template <class T> struct Registry {
  struct Info { T v; };
  int alive(std::shared_ptr<Info> p) { return p != nullptr; }
  int gone(std::shared_ptr<Info> p) { return nullptr == p; }
  std::shared_ptr<Info> none() { return nullptr; }
};

int sharedNulls() {
  Chain a;
  Chain b(std::make_shared<Chain>());
  Registry<int> r;
  return (a.next == nullptr) + 2 * (a.other == nullptr) + 4 * (a.value == nullptr) +
         8 * (b.next != nullptr) + 16 * r.alive(std::make_shared<Registry<int>::Info>()) +
         32 * r.gone(nullptr) + 64 * (r.none() == nullptr);
}

template <class T> class TStack {
  struct Node {
    T data;
    std::shared_ptr<Node> next = nullptr;
    Node(T d, std::shared_ptr<Node> n) : data(d), next(n) {}
  };
  std::shared_ptr<Node> top_{nullptr};

public:
  // The old top_ is copied into the new node before the assignment replaces it, so the rest of the
  // chain stays owned throughout.
  void push(T v) { top_ = std::make_shared<Node>(v, top_); }
  T sum() const {
    T s{};
    for (std::shared_ptr<Node> n = top_; n != nullptr; n = n->next)
      s += n->data;
    return s;
  }
};

template <class T> int splitHalves(std::vector<T> v) {
  // Integer division puts the odd element in the second half: five elements split into 2 and 3,
  // returning 23.
  auto mid = v.begin() + v.size() / 2;
  std::vector<T> a(v.begin(), mid), b(mid, v.end());
  return int(a.size() * 10 + b.size());
}

int templateMembers() {
  TStack<int> s;
  for (int i = 1; i <= 4; ++i)
    s.push(i);
  return s.sum() * 100 + splitHalves(std::vector<int>{1, 2, 3, 4, 5});
}

template <class T> struct Box {
  T data;
  explicit Box(T d) : data(d) {}
};

template <class K, class V> Box<std::pair<K, V>> *boxPair(K k, V v) {
  // The braced list can only become the pair parameter of Box, as no Box constructor takes two
  // arguments.
  return new Box<std::pair<K, V>>({k, v});
}

struct Node {
  int v;
  Node *next;
  Node(int x, Node *n) : v(x), next(n) {}
};

int newForms() {
  Box<std::pair<int, int>> *b = boxPair(3, 4);
  // NULL meets a parameter declared as Node *, so it converts to a null pointer whatever type the
  // macro has.
  Node *n = new Node(1, NULL);
  Node *m = new Node(2, n);
  return b->data.first * 10 + b->data.second + 100 * (n->next == NULL) + 1000 * m->next->v;
}

int main() {
  printf("parenMembers %d\n", parenMembers());
  printf("dependentDirect %d\n", dependentDirect(10));
  printf("pointerBraces %d\n", pointerBraces());
  printf("libraryEmptyBraces %d\n", libraryEmptyBraces());
  printf("sharedNulls %d\n", sharedNulls());
  printf("newForms %d\n", newForms());
  printf("templateMembers %d\n", templateMembers());
  printf("convertedArguments %d\n", convertedArguments());
}
