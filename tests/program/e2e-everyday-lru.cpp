// An LRU cache template: a std::list of key/value pairs in use order and a
// std::unordered_map from key to list iterator; eviction through a
// std::function callback; used with int and std::string keys.
// RUN: %e2e %s
#include <cstdio>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

// Caches a fixed number of values and drops the least recently used entry when a new key needs
// room. The list holds the entries, newest first, and the map finds a key's list node without a
// search. Both get and put move an entry to the front, while each leaves the order alone. The list
// and the map must always hold the same keys.
template <class K, class V> class LruCache {
public:
  using Evicted = std::function<void(const K &, const V &)>;
  explicit LruCache(std::size_t capacity, Evicted onEvict = nullptr)
      : capacity_(capacity), onEvict_(std::move(onEvict)) {}

  std::optional<V> get(const K &key) {
    auto found = index_.find(key);
    if (found == index_.end()) {
      ++misses_;
      return std::nullopt;
    }
    ++hits_;
    // splice relinks the node without copying it, so the iterator stored in index_ stays valid.
    order_.splice(order_.begin(), order_, found->second);
    return found->second->second;
  }

  void put(const K &key, V value) {
    auto found = index_.find(key);
    if (found != index_.end()) {
      found->second->second = std::move(value);
      order_.splice(order_.begin(), order_, found->second);
      return;
    }
    // Only a new key can evict; updating an existing one returns earlier. Capacity must be at
    // least 1, since back() needs an entry.
    if (order_.size() == capacity_) {
      auto &last = order_.back();
      if (onEvict_)
        onEvict_(last.first, last.second);
      // last refers into the list node, so the callback and the index removal must both come
      // before pop_back destroys it.
      index_.erase(last.first);
      order_.pop_back();
    }
    order_.emplace_front(key, std::move(value));
    index_[key] = order_.begin();
  }

  std::size_t size() const { return order_.size(); }
  int hits() const { return hits_; }
  int misses() const { return misses_; }
  template <class F> void each(F f) const {
    for (const auto &entry : order_)
      f(entry.first, entry.second);
  }

private:
  std::size_t capacity_;
  Evicted onEvict_;
  std::list<std::pair<K, V>> order_;
  std::unordered_map<K, typename std::list<std::pair<K, V>>::iterator> index_;
  int hits_ = 0, misses_ = 0;
};

long slowSquare(int n, LruCache<int, long> &cache) {
  if (auto hit = cache.get(n))
    return *hit;
  // Widening before the multiplication makes the product a long rather than an int.
  long value = static_cast<long>(n) * n;
  cache.put(n, value);
  return value;
}

int main() {
  int evictions = 0;
  LruCache<int, long> squares(3, [&evictions](const int &k, const long &) {
    ++evictions;
    std::printf("evict %d\n", k);
  });
  // With capacity 3 only the second 1 is a hit. The other eight calls miss and evict 2, 3, 1, 4
  // and 2 in turn, leaving 3, 1, 5 and a sum of 70.
  int calls[] = {1, 2, 3, 1, 4, 2, 5, 1, 3};
  long sum = 0;
  for (int n : calls)
    sum += slowSquare(n, squares);
  std::printf("sum %ld hits %d misses %d evictions %d size %zu\n", sum,
              squares.hits(), squares.misses(), evictions, squares.size());
  squares.each([](int k, long v) { std::printf("  %d -> %ld\n", k, v); });

  LruCache<std::string, std::string> names(2);
  names.put("ann", "Ann Smith");
  names.put("bob", "Bob Jones");
  // This read makes bob the oldest entry, so adding cy evicts bob rather than ann.
  names.get("ann");
  names.put("cy", "Cy Young");
  names.put("ann", "Ann Smythe");
  for (const char *key : {"ann", "bob", "cy"}) {
    std::optional<std::string> value = names.get(key);
    std::printf("%s: %s\n", key, value ? value->c_str() : "(gone)");
  }
  return 0;
}
