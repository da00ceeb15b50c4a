#pragma once
// The layout every haptic notice shares: a frame with a message, a second
// line and a check box, and one button. The check box keeps its state from
// one showing to the next. The view shows them through its notice
// interface.
#include <QDialog>

#include "view/notice_form.h"

class QCheckBox;
class QPushButton;

namespace QZR {

struct HapticNoticeTexts {
  QString windowTitle;
  QString frameTitle;
  QString message;
  QString checkBoxText;
  QString checkBoxName;
  QString buttonText;
  QString buttonName;
};

class HapticNotice : public QDialog, public OpenGLForm::NoticeForm {
  Q_OBJECT

 public:
  // Modal; true when it ended with the result OK.
  bool showModal() override;
  bool isTicked() const override;

 protected:
  HapticNotice(const HapticNoticeTexts& texts, QWidget* parent);

  QPushButton* button() const { return button_; }

 private:
  QCheckBox* checkBox_;
  QPushButton* button_;
};

// A notice of the device loop whose box asks for the forces to be switched
// off; "Ok" or the close box ends it.
class HapticsErrorForm : public HapticNotice {
  Q_OBJECT

 public:
  // Whether "Disable Forces" is ticked, however the notice was closed.
  bool getHapticState() const { return isTicked(); }

 protected:
  HapticsErrorForm(const QString& frameTitle, const QString& message, QWidget* parent);

 private slots:
  void okButton_Click();
};

class HapticsForceErrorForm : public HapticsErrorForm {
 public:
  explicit HapticsForceErrorForm(QWidget* parent = nullptr);
};

class HapticsVelErrorForm : public HapticsErrorForm {
 public:
  explicit HapticsVelErrorForm(QWidget* parent = nullptr);
};

class HapticsSpherePenetrationErrorForm : public HapticsErrorForm {
 public:
  explicit HapticsSpherePenetrationErrorForm(QWidget* parent = nullptr);
};

// The slow-rate notice: "OK" ends it with the result Accepted, the close
// box with Rejected; while its box is ticked the notice is not shown again.
class SlowHapticErrorBox : public HapticNotice {
  Q_OBJECT

 public:
  explicit SlowHapticErrorBox(QWidget* parent = nullptr);
  bool getToggled() const { return isTicked(); }
};

}  // namespace QZR
