// Class templates naming what their bases and their own members declare:
// using-declarations of a dependent base, static constants computed from
// the arguments, and members whose type or value comes from a member
// function of the same class.
// RUN: %e2e %s

#include <cstdio>

template <class T> struct Store {
  int count = 0;
  T *slot = nullptr;
  int bump() { return ++count; }
};

template <class T> struct Counter : Store<T> {
  using Store<T>::count;
  using Store<T>::slot;
  using Store<T>::bump;
  int twice() { bump(); return bump() + count; }
  bool empty() const { return slot == nullptr; }
};

template <class K, class V> struct Pair2 : Store<K> {
  using Store<K>::count;
  V value{};
  int next() { return ++count * 10; }
};

template <int N> struct Ring {
  static constexpr int capacity = N * 2;
  static constexpr int half = N / 2 + 1;
  int slots[N];
  int size() const { return N; }
};

template <class T, int N> struct Block {
  static constexpr int bytes = int(sizeof(T)) * N;
  T items[N];
};

template <class T> struct Maker {
  static T make() { return T(7); }
  using made = decltype(make());
  made get() const { return make(); }
  static constexpr int width() { return int(sizeof(T)); }
  static constexpr int W = width();
  static constexpr int W2 = W * 2;
};

struct Plain {
  static int make() { return 3; }
  using made = decltype(make());
  made get() const { return make() + 1; }
};

int main() {
  Counter<int> c;
  int x = 4;
  c.slot = &x;
  int t = c.twice();
  printf("counter %d %d %d\n", t, c.count, c.empty() ? 1 : 0);
  Pair2<int, double> p;
  int first = p.next();
  printf("pair %d %d\n", first, p.next());
  Ring<3> r;
  Ring<5> unused;
  printf("ring %d %d %d\n", r.size(), Ring<3>::capacity, Ring<3>::half);
  Block<short, 4> b;
  printf("block %d %d\n", Block<short, 4>::bytes, int(sizeof(b.items)));
  Maker<long> m;
  printf("maker %ld %d %d\n", m.get(), Maker<long>::W, Maker<long>::W2);
  Plain pl;
  printf("plain %d\n", pl.get());
  (void)unused;
}
