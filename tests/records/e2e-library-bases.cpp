// Classes of the program built on classes of a library that is not
// converted: the library creates them, overrides of its virtual functions
// keep its signatures (also from class templates), and copies, moves and
// destructors stay what the language gave the original.
// RUN: %e2e --system-include %S/Inputs/library %s

#include <library-bases.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

// Created by the library's factory with `new T`: it needs a default
// constructor that takes nothing.
struct Adds : lib::Case {
  int *values;
  Adds() : values(new int[3]{1, 2, 3}) {}
  ~Adds() override { delete[] values; }
  int body() override { return values[0] + values[1] + values[2]; }
};

// An override inside a class template whose library base is only known
// through a template argument.
template <class T> struct Fixture : lib::Case {
  T seed = 40;
};
template <class T> struct Answer : Fixture<T> {
  int body() override { return this->seed + 2; }
};

// A member whose destructor the program writes, in a class overriding the
// library's noexcept virtual destructor.
struct Buffer {
  int *data;
  Buffer() : data(new int(7)) {}
  Buffer(const Buffer &o) : data(new int(*o.data)) {}
  Buffer(Buffer &&o) : data(o.data) { o.data = nullptr; }
  ~Buffer() { delete data; }
};
struct Failure : std::exception {
  Buffer detail;
  const char *what() const noexcept override { return "failure"; }
};

// Copied and moved through the constructors the language declares.
struct Owner {
  std::unique_ptr<int> item;
  int *raw = nullptr;
};
struct Holder {
  Buffer buffer; // copyable, but not copy-assignable
};

int main() {
  lib::Case *cases[] = {lib::create<Adds>(), lib::create<Answer<int>>()};
  for (lib::Case *c : cases) {
    std::printf("case %d\n", c->run());
    delete c;
  }

  try {
    throw Failure();
  } catch (const std::exception &e) {
    std::printf("caught %s\n", e.what());
  }
  Failure f;
  Failure g = f;
  std::printf("copied %d\n", *g.detail.data);

  Owner a;
  a.item.reset(new int(5));
  Owner b = std::move(a);
  std::vector<Owner> owners;
  owners.push_back(std::move(b));
  owners.emplace_back();
  std::printf("moved %d %d %zu\n", *owners[0].item, a.item == nullptr,
              owners.size());

  Holder h;
  Holder i = h;
  Holder j = std::move(h);
  std::printf("held %d %d\n", *i.buffer.data, *j.buffer.data);

  // Library classes that cannot be copied, allocated by the program.
  lib::Counter *counter = new lib::Counter;
  lib::Counter *from = new lib::Counter(10);
  counter->next();
  std::printf("counted %d %d\n", counter->next(), from->next());
  delete counter;
  delete from;

  int n = 6;
  bool *flags = new bool[n];
  for (int k = 0; k < n; ++k)
    flags[k] = k % 3 == 0;
  int set = 0;
  for (int k = 0; k < n; ++k)
    set += flags[k];
  std::printf("flags %d\n", set);
  delete[] flags;
  return 0;
}
