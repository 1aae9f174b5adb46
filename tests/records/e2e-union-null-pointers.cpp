// A pointer member of an anonymous union assigned a null pointer constant
// spelt `0`, `NULL` or `nullptr`.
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

int main() {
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
