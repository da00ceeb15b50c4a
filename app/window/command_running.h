#pragma once
// True while a load command runs: its dialogs keep the message loop going,
// in which the menu or the welcome panel could start a load again.

namespace QZR {

class CommandRunning {
 public:
  explicit CommandRunning(bool& flag) : flag_(flag) { flag_ = true; }
  ~CommandRunning() { flag_ = false; }
  CommandRunning(const CommandRunning&) = delete;
  CommandRunning& operator=(const CommandRunning&) = delete;

 private:
  bool& flag_;
};

}  // namespace QZR
