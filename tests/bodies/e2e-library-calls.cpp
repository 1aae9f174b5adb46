// Converted arrays and pointers handed to standard library templates that
// deduce their parameter types: ranges of an array of strings (a pointer to
// pointers) and of ints given to assign, insert, sort and max_element,
// std::swap and std::exchange of pointer variables, and a system method
// whose default argument is left to the library; library classes built
// with parentheses from converted ranges, and a call through a typedef of a
// member function pointer.
// RUN: %e2e %s
// RUN: %vultix %s -- -std=c++20 | FileCheck %s
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Job {
  int id;
  explicit Job(int i) : id(i) {}
};

static bool shorter(const char *a, const char *b) { return strlen(a) < strlen(b); }

struct Meter {
  int v = 5;
  int get(int a) { return v + a; }
};
typedef int (Meter::*MeterGetter)(int);
struct Reader {
  Meter m;
  MeterGetter h = &Meter::get;
  int run() { return (m.*h)(1); }
  // CHECK: return (this->m .* this->h)(__y(), 1);
};

int main() {
  const char *words[] = {"ccc", "a", "bbbb", "dd"};
  std::vector<const char *> v;
  v.assign(words, words + 4);
  // CHECK: v.assign(static_cast<::boost::brelm_ptr<const char> *>(words), static_cast<::boost::brelm_ptr<const char> *>(words + 4));
  std::sort(v.begin(), v.end(), shorter);
  printf("%s %s %s %s\n", v[0], v[1], v[2], v[3]);

  int nums[] = {4, 2, 9, 1};
  std::vector<int> w;
  w.insert(w.end(), nums, nums + 4);
  std::sort(nums, nums + 4);
  // CHECK: std::sort(static_cast<int *>(nums), static_cast<int *>(nums + 4));
  int *top = std::max_element(nums, nums + 4);
  printf("%d %d %d %d | %d %d\n", nums[0], nums[1], nums[2], *top, w[0], w[3]);
  const char **longest = std::max_element(words, words + 4, shorter);
  printf("longest %s at %d\n", *longest, (int)(longest - words));

  int a = 1, b = 2;
  int *pa = &a, *pb = &b;
  std::swap(pa, pb);
  // CHECK: std::swap(pa, pb);
  int *old = std::exchange(pa, nullptr);
  printf("%d %d %d\n", *pb, *old, pa == nullptr);

  std::unique_ptr<Job> job(new Job(3));
  job.reset();
  // CHECK: job.reset();
  printf("released %d\n", !job);
  job.reset(new Job(4));
  printf("job %d\n", job->id);
  int range[3] = {1, 2, 3};
  std::vector<int> fromRange(range, range + 3);
  // CHECK: fromRange(static_cast<int *>(range), static_cast<int *>(range + 3));
  const char *text = "hello";
  std::string prefix(text, text + 3);
  Reader reader;
  printf("%zu %d %s %d\n", fromRange.size(), fromRange[2], prefix.c_str(), reader.run());
  return 0;
}
