// Template idioms of everyday code: a linked list with a nested iterator
// whose members are defined outside the class, operators and friends of a
// class template, fixed-size arrays over a value parameter, a default
// comparator argument, a partial specialisation for pointers, an alias
// template for pointers, a function template specialised after a use is
// declared, and std::sort of converted pointers with a lambda.
// RUN: %e2e %s

#include <algorithm>
#include <cstdio>
#include <vector>

// Runs a set of small templates from main, which prints the results of each. List owns heap cells
// that its iterator walks without owning, while Fixed keeps its elements inline. The function
// smallest takes its ordering from Less, whose pointer form compares pointees. The Task objects
// live in main, and the lists and the vector hold only their addresses, so a priority changed
// through the list is what the later sort sees.
template <class T> using Ptr = T *;

template <class T> struct List {
  struct Cell {
    T value;
    Cell *next;
  };
  struct Iter {
    Cell *at;
    T &operator*() const;
    Iter &operator++();
    bool operator!=(const Iter &o) const { return at != o.at; }
    ~Iter();
  };
  Cell *head = nullptr;
  int length = 0;
  void pushFront(const T &v);
  Iter begin() const;
  // A null cell marks the end, so an empty list has begin equal to end and the loop body never
  // runs.
  Iter end() const { return Iter{nullptr}; }
  ~List();
};

template <class T> T &List<T>::Iter::operator*() const { return at->value; }
template <class T>
typename List<T>::Iter &List<T>::Iter::operator++() {
  at = at->next;
  return *this;
}
template <class T> List<T>::Iter::~Iter() { at = nullptr; }
template <class T> void List<T>::pushFront(const T &v) {
  // The new cell takes the old head as its next before head is overwritten; pushing 3, 6, 9, 12
  // iterates as 12, 9, 6, 3.
  head = new Cell{v, head};
  ++length;
}
template <class T> typename List<T>::Iter List<T>::begin() const {
  return Iter{head};
}
template <class T> List<T>::~List() {
  while (head) {
    // Read next before the delete, since the cell is gone afterwards. Only cells are freed, so
    // pointees of a List<Task *> are left alone.
    Cell *n = head->next;
    delete head;
    head = n;
  }
}

template <class T, int N> struct Fixed {
  T data[N];
  int size() const { return N; }
  T &operator[](int i) { return data[i]; }
  const T &operator[](int i) const { return data[i]; }
  friend bool operator==(const Fixed &a, const Fixed &b) {
    for (int i = 0; i < N; ++i)
      if (!(a.data[i] == b.data[i]))
        return false;
    return true;
  }
};

template <class T> struct Less {
  bool operator()(const T &a, const T &b) const { return a < b; }
};
template <class T> struct Less<T *> {
  bool operator()(const T *a, const T *b) const { return *a < *b; }
};

template <class T, class Cmp = Less<T>> T smallest(const T *first, int n) {
  Cmp less;
  // Reads the first element unconditionally, so n must be at least 1.
  T best = first[0];
  for (int i = 1; i < n; ++i)
    if (less(first[i], best))
      best = first[i];
  return best;
}

template <class T> int describe(T v);
// Must be declared before useDescribe, whose call with a double would otherwise instantiate the
// primary template implicitly.
template <> int describe<double>(double v);

// Gives 250 + 8 = 258.
int useDescribe() { return describe(2.5) + describe(4); }

template <class T> int describe(T v) { return int(v) * 2; }
template <> int describe<double>(double v) { return int(v * 100); }

struct Task {
  int priority;
  const char *name;
};

// Ptr<T> is just T *, so T can still be deduced from the arguments.
template <class T> Ptr<T> pick(Ptr<T> a, Ptr<T> b, bool first) {
  return first ? a : b;
}

int main() {
  List<int> numbers;
  for (int i = 1; i <= 4; ++i)
    numbers.pushFront(i * 3);
  int total = 0;
  for (int v : numbers)
    total += v;
  List<Task *> tasks;
  Task wash{2, "wash"}, cook{1, "cook"};
  tasks.pushFront(&wash);
  tasks.pushFront(&cook);
  for (Task *t : tasks)
    t->priority += 10;
  std::printf("%d %d %d %d\n", total, numbers.length, wash.priority,
              cook.priority);

  Fixed<int, 3> a{{1, 2, 3}}, b{{1, 2, 3}};
  Fixed<Task *, 2> slots{{&wash, nullptr}};
  b[2] = 4;
  std::printf("%d %d %d %d\n", a.size(), a == b, b[2], slots[1] == nullptr);

  int values[] = {5, 3, 8};
  int x = 9, y = 2, z = 6;
  int *ptrs[] = {&x, &y, &z};
  std::printf("%d %d\n", smallest(values, 3), *smallest(ptrs, 3));

  std::printf("%d\n", useDescribe());

  std::vector<Task *> queue = {&wash, &cook};
  Task shop{5, "shop"};
  queue.push_back(&shop);
  // The priorities are now 12, 11 and 5, so the order becomes shop, cook, wash.
  std::sort(queue.begin(), queue.end(),
            [](const Task *l, const Task *r) { return l->priority < r->priority; });
  for (Task *t : queue)
    std::printf("%s ", t->name);
  std::printf("\n%s\n", pick(&wash, &cook, false)->name);
  return 0;
}
