// Braced lists in templates whose values depend on a template parameter:
// the front end leaves them without a type, so the aggregate they build
// (a class of the program, or a member class of the class template) is
// taken from the variable, array element, return type or assigned object,
// and every nested list gets the proxy of the member it builds.
// RUN: %e2e %s

#include <cstdio>

struct Node {
  int key;
  Node *next;
};
struct Chain {
  Node first[2];
  int n;
};
struct Pair {
  Node a;
  Node b;
};

template <class T> int fromFunction(T k) {
  Chain c{{{k, nullptr}, {k + 1, nullptr}}, 2};
  Pair p = {{k, &c.first[0]}, {k + 2, nullptr}};
  Node row[2] = {{k, nullptr}, {k + 3, &p.a}};
  Pair q;
  q = {{k + 4, nullptr}, {k + 5, row[1].next}};
  return c.first[1].key + c.n + p.a.next->key + row[1].next->key + q.b.next->key;
}
template <class T> Pair made(T k) { return {{k, nullptr}, {k * 2, nullptr}}; }

template <class K> struct Box {
  struct Item {
    K key;
    Item *next;
  };
  struct Two {
    Item a, b;
  };
  struct Row {
    Item items[2];
    int n;
  };
  int use(K k) {
    Item one{k, nullptr};
    Two two{{k, &one}, {k + 1, nullptr}};
    Row row{{{k, nullptr}, {k + 2, &two.b}}, 2};
    Item items[2] = {{k, &one}, {k + 3, nullptr}};
    Two again{};
    again = {{k + 4, nullptr}, {k + 5, items[0].next}};
    return one.key + two.a.next->key + row.items[1].next->key + items[0].next->key +
           again.b.next->key + row.n;
  }
  Two pair(K k) { return {{k, nullptr}, {k + 6, nullptr}}; }
};

int main() {
  Box<int> box;
  std::printf("%d %d %d %d %d\n", fromFunction(1), fromFunction(10), made(3).b.key,
              box.use(5), box.pair(7).b.key);
}
