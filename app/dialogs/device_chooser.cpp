/*
 * Each of the two buttons sets its own flag and accepts the dialog, and getDeviceType turns the
 * flags into a text. The flags are not cleared between showings, so an answer outlives the showing
 * that gave it.
 */
#include "app/dialogs/device_chooser.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace QZR {

DeviceChooser::DeviceChooser(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      phantomDeviceButton(new QPushButton(QStringLiteral("Sensable Technologies"))),
      novintFalconButton(new QPushButton(QStringLiteral("Novint Falcon"))) {
  setWindowTitle(QStringLiteral("DeviceChooser"));
  phantomDeviceButton->setObjectName(QStringLiteral("phantomDeviceButton"));
  novintFalconButton->setObjectName(QStringLiteral("novintFalconButton"));

  auto* frame = new QGroupBox(QStringLiteral("Please Select a Device"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  // The buttons were created without a parent; adding them to this layout makes the frame their
  // parent and owner.
  frameLayout->addWidget(phantomDeviceButton);
  frameLayout->addWidget(novintFalconButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);

  connect(phantomDeviceButton, &QPushButton::clicked, this, &DeviceChooser::phantomDeviceButton_Click);
  connect(novintFalconButton, &QPushButton::clicked, this, &DeviceChooser::novintFalconButton_Click);
}

std::string DeviceChooser::getDeviceType() const {
  // This test comes first, so it wins when both flags are set: Falcon in one showing and Sensable
  // in another gives "sensable" in either order.
  if (sensable) return "sensable";
  if (novint) return "novint";
  return "No Device";
}

void DeviceChooser::phantomDeviceButton_Click() {
  sensable = true;
  accept();
}

void DeviceChooser::novintFalconButton_Click() {
  novint = true;
  accept();
}

}  // namespace QZR
