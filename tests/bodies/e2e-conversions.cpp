// Conversion operators of user classes: a handle that converts to the
// pointer it holds is converted implicitly (in an initialiser, an argument,
// through a dereferenced pointer to the handle) and by an explicit call
// through "->"; operator-> and operator* forward to the resource, and an
// explicit operator bool guards it.  A library class converting to a
// pointer (std::atomic<T *>) is converted through a cast to the pointer.
// RUN: %vultix %s -- -std=c++20 > %t.cpp
// RUN: grep -v -e '^#line' -e '^ *$' %t.cpp | FileCheck %s
// RUN: %e2e %s
#include <atomic>
#include <cstdio>
#include <string>

struct Resource {
  std::string name;
  int uses = 0;
  void touch() { ++uses; }
};

class Handle {
public:
  explicit Handle(Resource *r) : r_(r) {}
  Resource *operator->() const { return r_; }
  Resource &operator*() const { return *r_; }
  explicit operator bool() const { return r_ != nullptr; }
  operator Resource *() const { return r_; }
  operator int() const { return r_ ? r_->uses : -1; }
  Handle &operator=(Resource *r) {
    r_ = r;
    return *this;
  }

private:
  Resource *r_;
};

int usesOf(const Resource *r) { return r ? r->uses : 0; }

int main() {
  Resource disk{"disk"};
  Resource net{"net", 5};
  Handle h(&disk);
  h->touch();
  (*h).touch();
  if (h)
    printf("%s uses %d\n", h->name.c_str(), disk.uses);
  Resource *raw = h;
  // CHECK: raw = {{.*}}h.operator Resource * ()
  raw->touch();
  Handle *hp = &h;
  Resource *viaPointer = *hp;
  // CHECK: viaPointer = {{.*}}(*hp).operator Resource * ()
  Resource *named = hp->operator Resource *();
  int count = hp->operator int();
  // CHECK: int count = hp->operator int ();
  h = &net;
  h->touch();
  Handle empty(nullptr);
  std::atomic<Resource *> shared{&net};
  Resource *loaded = shared;
  // CHECK: loaded = {{.*}}static_cast<Resource *>(shared)
  printf("%s %d %d %d %d %d %d %d\n", loaded->name.c_str(), viaPointer->uses, named == &disk, count, usesOf(h),
         usesOf(*hp) + (int)h, static_cast<bool>(empty), int(empty));
  return 0;
}
