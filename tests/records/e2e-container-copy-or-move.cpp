// Classes whose copy and move constructors take pointers, kept in standard
// containers: the container chooses between copying and moving by the
// access and the exception specification of those constructors, and the
// conversion keeps that choice. A class with a private copy constructor
// that is never defined and a noexcept move (copying it would not link), a
// class with a private defined copy and a move that may throw (moved, being
// uncopyable outside), a copyable class with a noexcept move (moved) and one
// whose move may throw (copied), and a class template with a private copy.
// RUN: %e2e %s
#include <cstdio>
#include <type_traits>
#include <vector>

static int copies, moves;

struct NoCopy {
  NoCopy(int *p) : p(p) {}
  NoCopy(NoCopy &&o) noexcept : p(o.p) { o.p = nullptr; ++moves; }
  int *p;
private:
  NoCopy(const NoCopy &);
};

class PrivateCopy {
public:
  PrivateCopy(int *p) : p(p) {}
  PrivateCopy(PrivateCopy &&o) : p(o.p) { ++moves; }
  PrivateCopy twin() const { return PrivateCopy(*this); }
  int *p;
private:
  PrivateCopy(const PrivateCopy &o) : p(o.p) { ++copies; }
};

struct NothrowMove {
  NothrowMove(int *p) : p(p) {}
  NothrowMove(const NothrowMove &o) : p(o.p) { ++copies; }
  NothrowMove(NothrowMove &&o) noexcept : p(o.p) { ++moves; }
  int *p;
};

struct ThrowingMove {
  ThrowingMove(int *p) : p(p) {}
  ThrowingMove(const ThrowingMove &o) : p(o.p) { ++copies; }
  ThrowingMove(ThrowingMove &&o) : p(o.p) { ++moves; }
  int *p;
};

template <class T> struct Holder {
  Holder(T *p) : p(p) {}
  Holder(Holder &&o) noexcept : p(o.p) { o.p = nullptr; ++moves; }
  T *p;
private:
  Holder(const Holder &);
};

template <class C> void grow(const char *name) {
  int values[4] = {1, 2, 3, 4};
  copies = moves = 0;
  std::vector<C> v;
  for (int i = 0; i < 4; ++i)
    v.push_back(C(&values[i]));
  int sum = 0;
  for (const C &c : v)
    sum += *c.p;
  printf("%s: copyable %d nothrow-move %d sum %d copies %d moves %d\n", name,
         (int)std::is_copy_constructible<C>::value,
         (int)std::is_nothrow_move_constructible<C>::value, sum, copies, moves);
}

int main() {
  grow<NoCopy>("private undefined copy");
  grow<PrivateCopy>("private copy, throwing move");
  grow<NothrowMove>("noexcept move");
  grow<ThrowingMove>("throwing move");
  grow<Holder<int>>("template, private copy");
  int n = 5;
  copies = 0;
  PrivateCopy twin = PrivateCopy(&n).twin();
  printf("twin %d copies %d\n", *twin.p, copies);
}
