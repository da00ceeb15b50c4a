/*
 * Lays out a small fixed-size dialog with a framed set of instructions, one button and a waiting
 * note below the frame. The button is the only control, and pressing it does no processing: it
 * just closes the dialog.
 */
#include "app/dialogs/initial_processing_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZR {

InitialProcessingView::InitialProcessingView(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      instructionLabel(new QLabel(QStringLiteral("First entry into Corvane VESK."))),
      instructionLabel2(new QLabel),
      okButton(new QPushButton(QStringLiteral("Setup VESK"))) {
  setWindowTitle(QStringLiteral("Initial Processing"));
  instructionLabel->setObjectName(QStringLiteral("instructionLabel"));
  instructionLabel2->setObjectName(QStringLiteral("instructionLabel2"));
  okButton->setObjectName(QStringLiteral("okButton"));

  auto* frame = new QGroupBox(QStringLiteral("Corvane VESK Startup Procedure"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  // The labels and the button were made without a parent; adding them to the frame's layout makes
  // the frame their owner.
  frameLayout->addWidget(instructionLabel);
  frameLayout->addWidget(new QLabel(QStringLiteral("Please press the button to begin initial processing")));
  frameLayout->addWidget(new QLabel(QStringLiteral("Note: The original undeformed structure will be used")));
  frameLayout->addWidget(instructionLabel2);
  frameLayout->addWidget(okButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(new QLabel(QStringLiteral("Please wait for initial processing to complete...")));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(okButton, &QPushButton::clicked, this, &InitialProcessingView::okButton_Click);
}

// Closing a visible dialog ends it as Rejected, so a caller cannot recognise the press by an
// Accepted result.
void InitialProcessingView::okButton_Click() { close(); }

}  // namespace QZR
