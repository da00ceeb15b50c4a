#pragma once
// The grid flood-fill thread the view can start. Its procedure does no work
// yet: it returns at once. The thread is joined when stopped or destroyed.
#include <thread>

unsigned long processGrid(void* argument);

class FloodFillThread {
 public:
  FloodFillThread() = default;
  FloodFillThread(const FloodFillThread&) = delete;
  FloodFillThread& operator=(const FloodFillThread&) = delete;
  ~FloodFillThread();

  // Starts processGrid unless it already runs; false when it did.
  bool start(void* argument);
  void stop();
  bool running() const { return thread_.joinable(); }

 private:
  std::thread thread_;
};
