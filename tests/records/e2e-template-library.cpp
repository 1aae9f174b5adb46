// A small container library written as class templates: members defined
// outside the class, constructors with default arguments, an explicit
// specialisation with its own out-of-class members, a member template of
// a class template, and a specialisation declared before the code that
// uses it but defined after that code.
// RUN: %e2e %s
// RUN: env VULTIX_FLATTEN=1 %e2e %s

#include <cstdio>

template <class T> class Stack {
public:
  explicit Stack(int capacity = 4, T fill = T());
  ~Stack();
  void push(const T &v);
  T pop();
  bool empty() const { return size == 0; }
  int count() const;
  template <class F> int countWhere(F pred) const;
  template <class U> Stack<U> mapped(U (*f)(const T &)) const;

private:
  T *items;
  int size;
  int capacity;
  T fill;
  void grow();
};

template <class T>
Stack<T>::Stack(int cap, T f) : items(new T[cap]), size(0), capacity(cap), fill(f) {}

template <class T> Stack<T>::~Stack() { delete[] items; }

template <class T> void Stack<T>::grow() {
  T *bigger = new T[capacity * 2];
  for (int i = 0; i < size; ++i)
    bigger[i] = items[i];
  delete[] items;
  items = bigger;
  capacity *= 2;
}

template <class T> void Stack<T>::push(const T &v) {
  if (size == capacity)
    grow();
  items[size++] = v;
}

template <class T> T Stack<T>::pop() { return size ? items[--size] : fill; }

template <class T> int Stack<T>::count() const { return size; }

template <class T>
template <class F>
int Stack<T>::countWhere(F pred) const {
  int n = 0;
  for (int i = 0; i < size; ++i)
    if (pred(items[i]))
      ++n;
  return n;
}

template <class T>
template <class U>
Stack<U> Stack<T>::mapped(U (*f)(const T &)) const {
  Stack<U> out(capacity);
  for (int i = 0; i < size; ++i)
    out.push(f(items[i]));
  return out;
}

// Strings get their own stack that copies nothing and remembers the
// longest one.
template <> class Stack<const char *> {
public:
  Stack(int capacity = 4);
  void push(const char *s);
  const char *pop();
  const char *longest() const { return best; }

private:
  const char **items;
  int size;
  const char *best;
};

Stack<const char *>::Stack(int capacity)
    : items(new const char *[capacity]), size(0), best("") {}

void Stack<const char *>::push(const char *s) {
  int n = 0, m = 0;
  while (s[n])
    ++n;
  while (best[m])
    ++m;
  if (n > m)
    best = s;
  items[size++] = s;
}

const char *Stack<const char *>::pop() { return size ? items[--size] : ""; }

struct Item {
  int weight;
};

// Declared here, used by heaviest() below, defined after it.
template <class T> struct Scale;
template <> struct Scale<Item>;

int heaviest(Stack<Item *> &s);

template <> struct Scale<Item> {
  static int weigh(const Item *i) { return i->weight * 10; }
};

int heaviest(Stack<Item *> &s) {
  int best = 0;
  while (!s.empty()) {
    int w = Scale<Item>::weigh(s.pop());
    if (w > best)
      best = w;
  }
  return best;
}

double half(const int &v) { return v / 2.0; }

int main() {
  Stack<int> ints;
  for (int i = 1; i <= 10; ++i)
    ints.push(i * i);
  std::printf("%d %d\n", ints.count(), ints.countWhere([](int v) { return v % 2 == 0; }));
  Stack<double> halves = ints.mapped(half);
  double top = halves.pop();
  std::printf("%.1f %d\n", top, halves.count());
  while (!ints.empty())
    ints.pop();
  Stack<int> withFill(1, -1);
  std::printf("%d %d\n", ints.pop(), withFill.pop());

  Stack<const char *> words;
  words.push("fig");
  words.push("banana");
  words.push("kiwi");
  const char *last = words.pop();
  std::printf("%s %s\n", last, words.longest());

  Item light{2}, heavy{7};
  Stack<Item *> items;
  items.push(&light);
  items.push(&heavy);
  items.push(nullptr == &light ? nullptr : &light);
  std::printf("%d\n", heaviest(items));
  return 0;
}
