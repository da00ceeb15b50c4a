#pragma once
// How code below the windows asks the user something. The application
// installs an implementation that shows real dialogs; tests install a
// scripted one. Without an installed prompter every question is answered
// with its default (message boxes with their first button, questions
// declined) so that nothing blocks.
#include <optional>
#include <string>

namespace ui {

enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Icon { None, Information, Warning, Error, Question };
enum class Result { None, OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageBox {
  std::string text;
  std::string caption;
  Buttons buttons = Buttons::OK;
  Icon icon = Icon::Warning;
};

// Which dialog a text question stands for; the application shows the
// matching one.
enum class TextKind { Plain, PdbCode };

struct TextQuestion {
  std::string caption;
  std::string prompt;
  std::string initial;
  TextKind kind = TextKind::Plain;
};

struct NumberQuestion {
  std::string caption;
  std::string prompt;
  double initial = 0.0;
  double minimum = 0.0;
  double maximum = 0.0;
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Modal; returns the button pressed.
  virtual Result showMessage(const MessageBox& box) = 0;
  // The text typed, or nothing when the user cancelled.
  virtual std::optional<std::string> askText(const TextQuestion& question) = 0;
  // The number typed, or nothing when the user cancelled.
  virtual std::optional<double> askNumber(const NumberQuestion& question) = 0;
};

// The installed prompter; never null.
Prompter& prompter();
// Installs a prompter (the caller keeps ownership); null restores the default.
void setPrompter(Prompter* prompter);

// Shorthand for the common case: OK button, warning icon.
Result showMessage(const std::string& text, const std::string& caption,
                   Buttons buttons = Buttons::OK, Icon icon = Icon::Warning);

// The button a box answers with when nobody is asked.
Result defaultResult(Buttons buttons);

}  // namespace ui
