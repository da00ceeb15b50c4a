#pragma once
// The about box with the software version.
#include <QDialog>

namespace QZR {

class About : public QDialog {
  Q_OBJECT

 public:
  explicit About(QWidget* parent = nullptr);
};

}  // namespace QZR
