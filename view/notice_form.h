#pragma once
// A haptic notice as the view shows it: the Qt forms live with the other
// dialogs, above the view, and the main window hands them in.
namespace OpenGLForm {

class NoticeForm {
 public:
  virtual ~NoticeForm() = default;
  // Modal; true when it ended with the result OK (the slow-rate notice's
  // button).
  virtual bool showModal() = 0;
  // The notice's check box.
  virtual bool isTicked() const = 0;
};

}  // namespace OpenGLForm
