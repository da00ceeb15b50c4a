/*
 * Runs processGrid on one worker thread at below-normal priority; a finished thread stays
 * joinable, so start refuses until stop has joined it.
 */
#include "surface/flood_fill_thread.h"

#include "platform/system/thread_priority.h"

unsigned long processGrid(void*) { return 0; }

FloodFillThread::~FloodFillThread() { stop(); }

bool FloodFillThread::start(void* argument) {
  if (thread_.joinable()) return false;
  thread_ = std::thread([argument] {
    sys::runBelowNormalPriority();
    processGrid(argument);
  });
  return true;
}

void FloodFillThread::stop() {
  if (thread_.joinable()) thread_.join();
}
