// Programs with their own templates, converted: class and function
// templates take the proxy and converted pointers, out-of-class members
// follow their class under positional template parameter names, and the
// converted code around them passes the proxy and converted values
// (std::vector<Shape *> included: templates of the standard library keep
// their own code, and an element of that vector is a converted pointer).
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s -DFILE=%{src}


#include <cstdio>
#include <cstring>
#include <vector>

template <class T> T maxOf(T a, T b) { return a > b ? a : b; }
template <class T> T *pick(T *a) { return a; }
template <class T> struct Stack {
  T items[8];
  int n = 0;
  void push(T v) { items[n++] = v; }
  T pop();
};
template <class T> T Stack<T>::pop() { return items[--n]; }
template <class T> using Ptr = T *;

// The out-of-class member follows its class, under its own #line.
// CHECK:      {{^}}/* vultix: VULTIX_PROXY, VULTIX_CONVERTED_BODY */
// CHECK-EMPTY:
// CHECK-NEXT: #line 23 "[[FILE]]"
// CHECK-NEXT: template <typename __TTP_0_0>
// CHECK-NEXT: __TTP_0_0 Stack<__TTP_0_0>::pop(::boost::node_proxy const & __y)

// A linked list whose nodes link through raw pointers of the template.
template <class T> struct Node {
  T value;
  Node *next;
  Node(T v, Node *n) : value(v), next(n) {}
};
template <class T> class List {
public:
  Node<T> *head = nullptr;
  int size = 0;
  void push(T v) {
    head = new Node<T>(v, head);
    ++size;
  }
  T sum() const;
  ~List() {
    while (head) {
      Node<T> *n = head->next;
      delete head;
      head = n;
    }
  }
};
template <class T> T List<T>::sum() const {
  T total = T();
  for (Node<T> *n = head; n; n = n->next)
    total += n->value;
  return total;
}

template <class K, class V> struct Pair {
  K key;
  V value;
  Pair(K k, V v) : key(k), value(v) {}
  V get() const { return value; }
};

// A raw pointer parameter that deduces its type, and a callback.
template <class T, class F> void forEach(T *items, int n, F fn) {
  for (int i = 0; i < n; ++i)
    fn(&items[i]);
}

template <class T> struct Counter {
  static int count;
  Counter() { ++count; }
};
template <class T> int Counter<T>::count = 0;
// CHECK:      template <typename  __TTP_0_0> int Counter<__TTP_0_0>::count = 0;

template <int N> struct Buf {
  char data[N];
  int len = 0;
  void add(const char *s) {
    while (*s && len < N - 1)
      data[len++] = *s++;
    data[len] = 0;
  }
};

// Function templates called with a converted class.
struct Point {
  int x, y;
  int *tag;
};
template <class T> T largest(T a, T b) { return a.x > b.x ? a : b; }
template <class T> int getX(const T &t) { return t.x; }

int use(Stack<int> &s) { return s.pop(); }
// CHECK-LABEL: int use(
// CHECK:       return s.pop(__y());

struct Shape { virtual ~Shape() {} };
struct Square : Shape { int side = 3; };

int main() {
  std::vector<Shape *> shapes{new Square};
  Square *square = dynamic_cast<Square *>(shapes[0]);
  printf("square %d\n", square->side);
  Stack<int> s;
  s.push(maxOf(3, 4));
  s.push(2);
  int z = 9;
  Ptr<int> pz = pick(&z);
  int top = use(s);
  printf("%d %d %d\n", top, s.pop(), *pz);
  // CHECK-LABEL: int main()
  // CHECK:       Stack<int> s = Stack<int>{__y(), };
  // CHECK-NEXT:  s.push(__y(), maxOf<int>(__y(), 3, 4));
  // CHECK-NEXT:  s.push(__y(), 2);
  // CHECK:       pick<int>(__y(), ::boost::brelm_ptr<int>{__y(), &z})

  List<int> l;
  for (int i = 1; i <= 4; ++i)
    l.push(i);
  Node<int> *first = l.head;
  printf("sum %d size %d first %d next %d\n", l.sum(), l.size, first->value,
         first->next->value);

  Pair<const char *, int> p("age", 42);
  Pair<int, double> q(1, 2.5);
  printf("%s=%d %d %.1f\n", p.key, p.get(), q.key, q.value);

  int arr[3] = {1, 2, 3};
  int bonus = 10;
  forEach(arr, 3, [&](int *v) { *v += bonus; });
  forEach(&arr[1], 2, [](int *v) { *v *= 2; });
  printf("%d %d %d\n", arr[0], arr[1], arr[2]);
  // CHECK: forEach(__y(), ::boost::brelm_ptr<int>(arr), 3,

  Counter<int> c1, c2;
  Counter<char> c3;
  printf("counts %d %d\n", Counter<int>::count, Counter<char>::count);

  Buf<8> b;
  b.add("hello world");
  printf("%s %d\n", b.data, (int)strlen(b.data));

  int t = 7;
  Point a{1, 2, &t}, bb{3, 4, nullptr};
  Point m = largest(a, bb);
  printf("largest %d %d %d\n", m.x, getX(a), *a.tag);
  return 0;
}
