#include "tests/support/console_capture.h"

#include <mutex>

#include "platform/console/console.h"
#include "platform/console/deferred_lines.h"

namespace testconsole {
namespace {

// The console calls write with its own lock held; the record's lock lets a
// test read while other threads may still print.
class RecordingSink : public console::Sink {
 public:
  void write(std::string_view text) override {
    std::lock_guard<std::mutex> lock(mutex_);
    record_ += text;
  }
  std::string take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    all.swap(record_);
    return all;
  }

 private:
  std::mutex mutex_;
  std::string record_;
};

RecordingSink& recording() {
  static RecordingSink sink;
  return sink;
}

}  // namespace

void capture() {
  console::flushDeferred();
  recording().take();
  console::setSink(&recording());
}

// Lines the servo queued count as printed by the time a test reads them.
std::string captured() {
  console::flushDeferred();
  console::setSink(nullptr);
  return recording().take();
}

}  // namespace testconsole
