// A priority-queue scheduler: tasks with priorities and arrival times, a
// std::priority_queue with a comparator struct, shared_ptr tasks that
// re-queue themselves until their work is done, and a round summary.
// RUN: %e2e %s
#include <cstdio>
#include <memory>
#include <queue>
#include <string>
#include <vector>

// Simulates time slicing on one processor: the best ready task runs for up to one quantum, and if
// work is left it goes back in with its priority lowered by one. Submit all tasks, then call run,
// then summary. Tasks are shared between the queue, the full list and the callers, so results can
// still be read after the queue has drained.
struct Task {
  std::string name;
  int priority = 0;
  int remaining = 1;
  int arrival = 0;
  int finished = -1;
  std::vector<int> slices{};
};

// The queue's top is the element that orders last, so on equal priority the later arrival must
// compare as smaller for the earlier one to run first.
struct ByPriority {
  bool operator()(const std::shared_ptr<Task> &a,
                  const std::shared_ptr<Task> &b) const {
    if (a->priority != b->priority)
      return a->priority < b->priority;
    return a->arrival > b->arrival;
  }
};

class Scheduler {
public:
  // The quantum must be positive, or run would make no progress on remaining work.
  explicit Scheduler(int quantum) : quantum_(quantum) {}
  std::shared_ptr<Task> submit(std::string name, int priority, int work) {
    auto task = std::make_shared<Task>();
    task->name = std::move(name);
    task->priority = priority;
    task->remaining = work;
    // Counts queue entries rather than time, giving each entry a distinct tie-breaker.
    task->arrival = clock_++;
    ready_.push(task);
    all_.push_back(task);
    return task;
  }
  void run() {
    while (!ready_.empty()) {
      std::shared_ptr<Task> task = ready_.top();
      // Popped before its fields change, because altering priority or arrival inside the heap
      // would break its order.
      ready_.pop();
      int slice = task->remaining < quantum_ ? task->remaining : quantum_;
      task->slices.push_back(time_);
      time_ += slice;
      task->remaining -= slice;
      if (task->remaining > 0) {
        // Aging: a task that waits loses one priority level per round.
        --task->priority;
        // A fresh number puts the task behind equals already waiting: at priority 3, docs runs at
        // 12 and build waits until 15.
        task->arrival = clock_++;
        ready_.push(task);
      } else {
        task->finished = time_;
      }
    }
  }
  void summary() const {
    for (const auto &task : all_) {
      std::printf("%-6s done at %3d, slices:", task->name.c_str(), task->finished);
      for (int start : task->slices)
        std::printf(" %d", start);
      std::printf("\n");
    }
    std::printf("total time %d, tasks still referenced %ld\n", time_,
                all_.empty() ? 0L : all_.front().use_count());
  }

private:
  int quantum_;
  int time_ = 0;
  int clock_ = 0;
  std::priority_queue<std::shared_ptr<Task>, std::vector<std::shared_ptr<Task>>,
                      ByPriority>
      ready_;
  std::vector<std::shared_ptr<Task>> all_;
};

int main() {
  Scheduler s(3);
  s.submit("build", 5, 7);
  s.submit("test", 5, 4);
  std::shared_ptr<Task> deploy = s.submit("deploy", 9, 2);
  s.submit("lint", 1, 1);
  s.submit("docs", 3, 5);
  s.run();
  s.summary();
  std::printf("deploy finished at %d\n", deploy->finished);
  return 0;
}
