#pragma once
// Every test starts from a closed layer configured for no device, and
// leaves it so.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/hdal/hdl.h"
#include "platform/hdal/simulated_device.h"

namespace hdaltest {

// Sets or clears an environment variable for one test and restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class LayerTest : public testing::Test {
 protected:
  void SetUp() override { hdal::sim::reset(); }
  void TearDown() override { hdal::sim::reset(); }

 private:
  ScopedEnv device_{"HDAL_DEVICE", "none"};
  ScopedEnv trajectory_{"HDAL_TRAJECTORY", nullptr};
};

// The simulated Falcon, opened.
class FalconTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    hdal::sim::useBackend(hdal::sim::Backend::Simulated);
    handle = hdlInitNamedDevice("DEFAULT", nullptr);
    ASSERT_NE(handle, HDL_INVALID_HANDLE);
  }
  void stepByHand() {
    hdal::sim::setManualStepping(true);
    hdlStart();
  }
  // A servo operation's state that outlives the test body: the loop may
  // still tick until TearDown stops it.
  template <typename Op>
  Op& makeOp() {
    auto op = std::make_shared<Op>();
    ops_.push_back(op);
    return *op;
  }

  HDLDeviceHandle handle = HDL_INVALID_HANDLE;

 private:
  std::vector<std::shared_ptr<void>> ops_;
};

// A servo operation that counts its runs and asks to run again until it has
// run `runsWanted` times (0: for ever).
struct CountingOp {
  std::atomic<int> runs{0};
  int runsWanted = 0;

  static int callback(void* self) {
    auto& op = *static_cast<CountingOp*>(self);
    const int run = ++op.runs;
    return op.runsWanted == 0 || run < op.runsWanted ? HDL_SERVOOP_CONTINUE : HDL_SERVOOP_EXIT;
  }
};

// Polls until the condition holds or two seconds pass.
template <typename Condition>
bool eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace hdaltest
