// A pointer member of an anonymous union assigned a null pointer constant
// spelt `0`, `NULL` or `nullptr`; a union whose first member is a pointer
// value-initialised on a stack that held other bytes.
// RUN: %e2e %s
#include <cstddef>
#include <cstdio>

struct Info {
  int kind;
  union {
    void *m_info;
    int *m_count;
    long m_raw;
  };
  Info() : kind(0) { m_info = 0; }
  void clear() { m_count = NULL; m_info = nullptr; }
};

union Link { int *p; long n; };
template <class T> union Slot { T p; long n; };

int dirty() {
  volatile long junk[64];
  for (int i = 0; i < 64; ++i)
    junk[i] = 77 + i;
  return int(junk[3]);
}

int fresh() {
  Link a{};
  Link b = {};
  Slot<int *> c{};
  return (a.p == nullptr) + (b.p == nullptr) + (c.p == nullptr);
}

int main() {
  dirty();
  printf("%d\n", fresh());
  Info info;
  printf("%d\n", info.m_info == 0);
  int n = 4;
  info.m_count = &n;
  printf("%d\n", *info.m_count);
  info.clear();
  printf("%d\n", info.m_info == nullptr);
  info.m_raw = 0;
  printf("%ld\n", info.m_raw);
  return 0;
}
