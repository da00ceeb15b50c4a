#include "app/dialogs/about.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace QZR {

// No title, no minimise or maximise button; a tool window keeps it out of
// the task bar. As a dialog with a parent it opens centred on the parent.
About::About(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint) {
  auto* frame = new QGroupBox(QStringLiteral("About"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(new QLabel(QStringLiteral("Software Version: Alpha 0.1"), frame));
  frameLayout->addWidget(new QLabel(QStringLiteral("Written by the Corvane developers"), frame));
  frameLayout->addStretch();
  frameLayout->addWidget(
      new QLabel(QStringLiteral("Corvane project: interactive elastic network models of proteins"), frame));
  frameLayout->addWidget(new QLabel(
      QStringLiteral("Help: press F1 or open the Help menu; README.md beside the program tells more"), frame));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  setMinimumSize(360, 200);
}

}  // namespace QZR
