#pragma once
// Asks which maker's haptic device is attached; each button answers and
// closes. Nothing in the program shows it yet.
#include <QDialog>
#include <string>

class QPushButton;

namespace QZR {

class DeviceChooser : public QDialog {
  Q_OBJECT

 public:
  explicit DeviceChooser(QWidget* parent = nullptr);

  // "sensable" once that button was pressed, else "novint" once that one
  // was, else "No Device".
  std::string getDeviceType() const;

 private slots:
  void phantomDeviceButton_Click();
  void novintFalconButton_Click();

 private:
  bool sensable = false;
  bool novint = false;
  QPushButton* phantomDeviceButton;
  QPushButton* novintFalconButton;
};

}  // namespace QZR
