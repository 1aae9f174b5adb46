// Move-only buffers: a class owning a std::unique_ptr<int[]> with its own
// move constructor (counting moves) beside a defaulted move assignment, so
// that its copy is blocked and only moves remain; buffers kept in a
// std::vector, swapped, reassigned and drained through a small pool.
// RUN: %e2e %s
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

struct Buffer {
  std::unique_ptr<int[]> data;
  int size = 0;
  int moves = 0;
  Buffer() = default;
  explicit Buffer(int n) : data(new int[n]), size(n) {
    for (int i = 0; i < n; ++i)
      data[i] = i * i;
  }
  Buffer(Buffer &&o) noexcept
      : data(std::move(o.data)), size(o.size), moves(o.moves + 1) {
    o.size = 0;
  }
  Buffer &operator=(Buffer &&) = default;
  int sum() const {
    int s = 0;
    for (int i = 0; i < size; ++i)
      s += data[i];
    return s;
  }
};

class Pool {
public:
  Buffer take(int n) {
    for (auto it = free_.begin(); it != free_.end(); ++it)
      if (it->size >= n) {
        Buffer b = std::move(*it);
        free_.erase(it);
        ++reused_;
        return b;
      }
    ++created_;
    return Buffer(n);
  }
  void give(Buffer b) { free_.push_back(std::move(b)); }
  void report() const {
    std::printf("pool: %zu free, %d created, %d reused\n", free_.size(),
                created_, reused_);
  }

private:
  std::vector<Buffer> free_;
  int created_ = 0, reused_ = 0;
};

int main() {
  Buffer a(4), b;
  b = std::move(a);
  std::printf("assigned: %d %d (source size %d)\n", b.sum(), b.size, a.size);
  Buffer c(std::move(b));
  std::printf("moved: %d after %d moves\n", c.sum(), c.moves);
  std::vector<Buffer> all;
  all.push_back(Buffer(3));
  all.emplace_back(5);
  all[0] = std::move(all[1]);
  std::swap(all[0], all[1]);
  std::printf("vector: %d %d\n", all[0].data == nullptr, all[1].sum());

  Pool pool;
  Buffer x = pool.take(8), y = pool.take(2);
  pool.give(std::move(x));
  Buffer z = pool.take(6);
  pool.give(std::move(y));
  pool.give(std::move(z));
  Buffer w = pool.take(1);
  std::printf("taken: %d of size %d\n", w.sum(), w.size);
  pool.report();
  return 0;
}
