/*
 * Offers two buttons, each of which records its mode number and accepts the dialog. The other ways
 * out are blocked, so a finished exec means that a mode has been stored.
 */
#include "app/dialogs/program_options.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZR {

ProgramOptions::ProgramOptions(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      loadXRK(new QPushButton(QStringLiteral("Elastic Network Exploration"))),
      loadVesk(new QPushButton(QStringLiteral("VESK Exploration"))) {
  setWindowTitle(QStringLiteral("Program Options"));
  loadXRK->setObjectName(QStringLiteral("loadXRK"));
  loadVesk->setObjectName(QStringLiteral("loadVesk"));

  auto* frame = new QGroupBox(QStringLiteral("What is the Programs Main Use?"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(loadXRK);
  frameLayout->addWidget(loadVesk);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(loadXRK, &QPushButton::clicked, this, &ProgramOptions::loadXRK_Click);
  connect(loadVesk, &QPushButton::clicked, this, &ProgramOptions::loadVesk_Click);
}

// Refuses a close request from the window system. The buttons still work because accept() does not
// pass through this handler.
void ProgramOptions::closeEvent(QCloseEvent* event) { event->ignore(); }

void ProgramOptions::loadXRK_Click() {
  // Set before accept() so that the caller can read the mode as soon as exec returns.
  myLoadMode = 1;
  accept();
}

void ProgramOptions::loadVesk_Click() {
  myLoadMode = 2;
  accept();
}

}  // namespace QZR
