#pragma once
// Threads that keep the cores busy while they live, as other programs on the
// machine would.
#include <atomic>
#include <thread>
#include <vector>

namespace bench {

class BackgroundLoad {
 public:
  explicit BackgroundLoad(unsigned count) {
    for (unsigned i = 0; i < count; ++i)
      threads_.emplace_back([this] {
        volatile double x = 1.0;
        while (!stop_.load(std::memory_order_relaxed)) x = x * 1.0000001;
      });
  }
  ~BackgroundLoad() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

}  // namespace bench
