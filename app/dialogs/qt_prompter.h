#pragma once
// The prompter the program installs: real message boxes and dialogs. A
// question asked from another thread is shown on the GUI thread while the
// asking thread waits; without a QApplication nothing is shown and every
// question gets its default answer.
#include "platform/ui/prompter.h"

namespace QZR {

class QtPrompter final : public ui::Prompter {
 public:
  ui::Result showMessage(const ui::MessageBox& box) override;
  // A PDB-code question shows the PDB-code dialog; closing it unanswered
  // counts as a cancel.
  std::optional<std::string> askText(const ui::TextQuestion& question) override;
  std::optional<double> askNumber(const ui::NumberQuestion& question) override;
};

}  // namespace QZR
