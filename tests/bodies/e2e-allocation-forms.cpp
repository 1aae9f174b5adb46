// Allocation functions as real code uses them: a class with an arena
// operator new, a nothrow one, and array forms; new (std::nothrow) of
// scalars and arrays (the array keeps its bound); explicit calls of the
// global nothrow and aligned allocation functions.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <cstddef>
#include <cstdio>
#include <new>

class Arena {
public:
  Arena() : used_(0) {}
  void *take(std::size_t n) {
    n = (n + 15) & ~std::size_t(15);
    if (used_ + n > sizeof buf_)
      return nullptr;
    void *p = buf_ + used_;
    used_ += n;
    ++count_;
    return p;
  }
  std::size_t used() const { return used_; }
  int count() const { return count_; }

private:
  alignas(16) unsigned char buf_[1024];
  std::size_t used_;
  int count_ = 0;
};

struct Vec3 {
  double x, y, z;
  Vec3(double a, double b, double c) : x(a), y(b), z(c) {}
  static void *operator new(std::size_t n, Arena &a) { return a.take(n); }
  static void *operator new(std::size_t n, const std::nothrow_t &) noexcept {
    ++nothrowAllocs;
    return ::operator new(n, std::nothrow);
  }
  static void *operator new(std::size_t n) {
    ++plainAllocs;
    return ::operator new(n);
  }
  static void operator delete(void *, Arena &) {}
  static void operator delete(void *p) { ::operator delete(p); }
  static int plainAllocs, nothrowAllocs;
};
int Vec3::plainAllocs = 0;
int Vec3::nothrowAllocs = 0;

int main() {
  Arena arena;
  Vec3 *a = new (arena) Vec3(1, 2, 3);
  Vec3 *b = new (arena) Vec3(4, 5, 6);
  Vec3 *c = new (std::nothrow) Vec3(7, 8, 9);
  Vec3 *d = new Vec3(0, 0, 1);
  printf("%g %g %g %g arena %zu/%d\n", a->x, b->y, c->z, d->z, arena.used(), arena.count());
  printf("plain %d nothrow %d\n", Vec3::plainAllocs, Vec3::nothrowAllocs);
  delete c;
  delete d;

  int *p = new (std::nothrow) int(5);
  int *zeros = new (std::nothrow) int[3]();
  // CHECK: new (__y(), std::nothrow) int[3]()
  zeros[2] += 4;
  int *list = new (std::nothrow) int[4]{1, 2};
  void *raw = ::operator new(16, std::nothrow);
  void *rawArray = ::operator new[](16, std::nothrow);
  void *aligned = ::operator new(64, std::align_val_t(32));
  printf("%d %d %d %d %d %d %d\n", *p, zeros[0], zeros[2], list[1], list[3], raw != nullptr,
         rawArray != nullptr && aligned != nullptr);
  ::operator delete(raw);
  ::operator delete[](rawArray);
  ::operator delete(aligned, std::align_val_t(32));
  return 0;
}
