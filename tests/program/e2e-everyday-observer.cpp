// An observer pattern: a subject template holding subscribers as
// std::function in a std::map keyed by id, RAII subscriptions that
// unsubscribe in their destructor, a stock ticker with observers that keep
// running statistics, and a std::deque of recent prices.
// RUN: %e2e %s
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>

// Passes each new price from a ticker to whichever callbacks are connected at that moment.
// Connecting stores a slot under a fresh id and returns a move-only link, and destroying or
// disconnecting that link erases the slot by its id. A link holds a plain pointer to its signal,
// so the signal must outlive it and stay at the same address. In main this holds because the
// ticker is declared before its links and is therefore destroyed after them.
template <class... Args> class Signal {
public:
  using Slot = std::function<void(Args...)>;
  class Connection {
  public:
    Connection() = default;
    Connection(Signal *s, int id) : signal_(s), id_(id) {}
    // Clearing the source's pointer leaves one link responsible for the id; otherwise the dying
    // source would erase the slot that was just handed over.
    Connection(Connection &&o) noexcept : signal_(o.signal_), id_(o.id_) { o.signal_ = nullptr; }
    Connection &operator=(Connection &&o) noexcept {
      // Drops the slot held so far, which would otherwise stay connected with no link left to
      // remove it.
      disconnect();
      signal_ = o.signal_;
      id_ = o.id_;
      o.signal_ = nullptr;
      return *this;
    }
    Connection(const Connection &) = delete;
    ~Connection() { disconnect(); }
    void disconnect() {
      if (signal_)
        signal_->slots_.erase(id_);
      signal_ = nullptr;
    }

  private:
    Signal *signal_ = nullptr;
    int id_ = 0;
  };

  Connection connect(Slot slot) {
    slots_[next_] = std::move(slot);
    // The post-increment hands out the id the slot was stored under and moves on, so an id is not
    // reused after a disconnect.
    return Connection(this, next_++);
  }
  void emit(Args... args) const {
    for (const auto &[id, slot] : slots_)
      slot(args...);
  }
  std::size_t size() const { return slots_.size(); }

private:
  std::map<int, Slot> slots_;
  int next_ = 1;
};

class Ticker {
public:
  Signal<const std::string &, double> priceChanged;
  void set(const std::string &symbol, double price) {
    recent_.push_back(price);
    if (recent_.size() > 3)
      recent_.pop_front();
    priceChanged.emit(symbol, price);
  }
  // Needs at least one earlier set, because the sum is divided by the number of prices held. After
  // 16, 18 and 1 it gives 35 / 3, printed as 11.67.
  double movingAverage() const {
    return std::accumulate(recent_.begin(), recent_.end(), 0.0) / recent_.size();
  }

private:
  std::deque<double> recent_;
};

struct Stats {
  int updates = 0;
  double high = 0, low = 1e9;
};

int main() {
  Ticker ticker;
  Stats stats;
  auto statsLink = ticker.priceChanged.connect([&stats](const std::string &, double p) {
    ++stats.updates;
    if (p > stats.high) stats.high = p;
    if (p < stats.low) stats.low = p;
  });
  std::string log;
  {
    auto logLink = ticker.priceChanged.connect([&log](const std::string &s, double p) {
      log += s + "@" + std::to_string(static_cast<int>(p)) + " ";
    });
    ticker.set("ACME", 10);
    ticker.set("ACME", 12);
    std::printf("slots %zu\n", ticker.priceChanged.size());
  }
  std::printf("slots %zu\n", ticker.priceChanged.size());
  ticker.set("ACME", 7);
  ticker.set("ACME", 15);
  auto alarm = std::make_unique<Signal<const std::string &, double>::Connection>(
      ticker.priceChanged.connect([](const std::string &s, double p) {
        if (p > 14)
          std::printf("alarm %s %.1f\n", s.c_str(), p);
      }));
  ticker.set("ACME", 16);
  alarm.reset();
  ticker.set("ACME", 18);
  statsLink.disconnect();
  ticker.set("ACME", 1);
  std::printf("log: %s\n", log.c_str());
  std::printf("updates %d high %.1f low %.1f avg %.2f\n", stats.updates, stats.high,
              stats.low, ticker.movingAverage());
  return 0;
}
