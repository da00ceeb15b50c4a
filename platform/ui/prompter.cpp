/*
 * Sends questions to the installed prompter, held in one atomic pointer that starts at a built-in
 * one answering at once. The free showMessage packs its arguments into a box and passes it along
 * the same way.
 */
#include "platform/ui/prompter.h"

#include <atomic>

namespace ui {
namespace {

class DefaultPrompter final : public Prompter {
 public:
  Result showMessage(const MessageBox& box) override { return defaultResult(box.buttons); }
  std::optional<std::string> askText(const TextQuestion&) override { return std::nullopt; }
  std::optional<double> askNumber(const NumberQuestion&) override { return std::nullopt; }
};

DefaultPrompter defaultPrompter;
std::atomic<Prompter*> installed{&defaultPrompter};

}  // namespace

// The pointer is used after the load, so a prompter must outlive any call still running through
// it.
Prompter& prompter() { return *installed.load(); }
void setPrompter(Prompter* p) { installed.store(p ? p : &defaultPrompter); }

Result showMessage(const std::string& text, const std::string& caption, Buttons buttons, Icon icon) {
  return prompter().showMessage(MessageBox{text, caption, buttons, icon});
}

Result defaultResult(Buttons buttons) {
  switch (buttons) {
    case Buttons::OK:
    case Buttons::OKCancel: return Result::OK;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Result::Yes;
    case Buttons::RetryCancel: return Result::Retry;
    case Buttons::AbortRetryIgnore: return Result::Abort;
  }
  // Serves only values outside the enumeration. With no default label, a compiler can warn when a
  // new enumerator lacks a case.
  return Result::None;
}

}  // namespace ui
