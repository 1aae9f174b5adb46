// Braced lists in templates for a class template's specialisation named
// with the template's parameters (`Pair<T>`, whose members come from the
// template), for a member class written `Entry{...}`, and passed as call
// arguments, where only the instantiations know the class they build.
// Nested lists, arrays with elements left out, and pointer members.
// RUN: %e2e %s

#include <cstdio>
#include <vector>

template <class K> struct Pair {
  K key;
  Pair *next;
};
template <class K> struct Outer {
  Pair<K> p;
  int n;
  Outer *up;
};

template <class T> int take(Pair<T> p) { return p.key; }

template <class T> int fromFunction(T k) {
  Pair<T> p{k, nullptr};
  Pair<T> row[3] = {{k, nullptr}, {k + 1, &p}};
  Outer<T> o{{k + 2, &row[1]}, 2, nullptr};
  Outer<T> o2 = {{k + 3, &o.p}, 3, &o};
  std::vector<Pair<T>> v;
  v.push_back({k + 4, &p});
  int args = take(Pair<T>{k + 5, nullptr}) + take<T>({k + 6, nullptr});
  return row[1].next->key + (row[2].next == nullptr) + row[2].key +
         o.p.next->next->key + o2.p.next->key + o2.up->n + v[0].next->key + args;
}

template <class T> class Stack {
  struct Node {
    T v;
    Node *below;
  };
  struct Frame {
    Node top;
    int depth;
  };
  Node *top_ = nullptr;
  int n_ = 0;

public:
  void push(T v) { top_ = new Node{v, top_}; ++n_; }
  T pop() { Node *t = top_; T v = t->v; top_ = t->below; --n_; return v; }
  T copied() const { Node e = Node{top_->v, nullptr}; return e.v; }
  Frame frame() const { Frame f = Frame{{top_->v, top_->below}, n_}; return f; }
  bool empty() const { return !top_; }
};

int main() {
  Stack<int> s;
  s.push(1);
  s.push(2);
  s.push(3);
  int peek = s.copied() * 100 + s.frame().top.below->v * 10 + s.frame().depth;
  int sum = 0;
  while (!s.empty())
    sum += s.pop();
  std::printf("%d %d %d %d\n", fromFunction(2), fromFunction(10), peek, sum);
}
