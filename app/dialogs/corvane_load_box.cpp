/*
 * Words and lays out one frameless box that is reused for successive steps: a time estimate, a
 * memory check with Cancel, and instructions for a device or the mouse. showMemoryNeed,
 * changeLabel and showMouseInstructions set texts and visibility, fix a height and end in
 * placeControls, which derives the geometry from the current size, lowerTextTop and whether Cancel
 * is hidden. setOkButtonToDiagNow changes texts alone. Both buttons end a showing through done(),
 * because the base class makes reject() do nothing.
 */
#include "app/dialogs/corvane_load_box.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "app/dialogs/device_pictures.h"
#include "app/dialogs/load_estimate.h"
#include "app/dialogs/named_widgets.h"
#include "platform/system/memory.h"

namespace QZR {
namespace {

// Sizes and positions in pixels. The upper text ends at 28 + 90 = 118, where the picture, the
// memory text or, with the mouse, the lower text begins. At height 800 the button starts at 800 -
// 16 - 40 = 744, which leaves the lower text 510 to 744; for the Falcon it is 700 to 844.
constexpr int kWidth = 810;
constexpr int kFirstHeight = 198;
constexpr int kArmDeviceHeight = 800;
constexpr int kMouseHeight = 420;  // no picture between the texts
constexpr int kFalconHeight = 900;
constexpr int kMargin = 16;
constexpr int kUpperTextTop = 28;
constexpr int kUpperTextHeight = 90;
constexpr int kPictureTop = kUpperTextTop + kUpperTextHeight;
constexpr int kLowerTextTop = 510;
constexpr int kFalconLowerTextTop = 700;
constexpr int kButtonHeight = 40;
constexpr int kSmallestLowerText = 60;
constexpr int kMemoryTextHeight = 50;
constexpr int kCancelWidth = 160;

// The molecule is placed behind the workspace at a load; nothing is in
// reach until it has been panned forward.
const QString kMoveIntoCube = QStringLiteral(
    "Move the haptic pointer into the cube to navigate around the molecule. The molecule starts about 40 Å "
    "behind the cube: push the pointer against the back wall of the cube for about 9 seconds to bring it within "
    "reach.");
// Stops in mid-sentence: the texts for kinds 0 to 2 continue it with a line break and "to begin
// applying force".
const QString kFrontButton =
    QStringLiteral("When in contact with a atom press and hold the front button on the device");

QLabel* makeText(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// A picture fills the room between the upper and the lower text.
QLabel* devicePicture(const char* name, DevicePicture device, int lowerTextTop, QWidget* parent) {
  // Drawn once at the full room it may take: 778 by 510 - 118 = 392 pixels, or 582 high with the
  // Falcon's lower text at 700.
  return makeHiddenPicture(name, drawDevicePicture(device, QSize(kWidth - 2 * kMargin, lowerTextTop - kPictureTop)),
                           parent);
}

QString lowerText(const QString& firstPair) {
  return firstPair + QStringLiteral("\n\n") +
         QStringLiteral(
             "Options including saving the force applied to each seperate atom can be found on the Elastic "
             "Network Options tab.") +
         QStringLiteral("\n") +
         QStringLiteral(
             "Further information on force application and saved forces can be found on the Elastic "
             "Network Information tab") +
         QStringLiteral("\n\n\n") + QStringLiteral("Please press the button to continue...");
}

}  // namespace

// The initialisers follow the declaration order, which matters: frame must exist before the
// controls that take it as parent, and pictures comes last because it copies the four label
// pointers. Its order is the device kind, 0 to 3, by which changeLabel indexes it.
CorvaneLoadBox::CorvaneLoadBox(QWidget* parent)
    : ButtonClosedDialog(parent, Qt::Tool | Qt::FramelessWindowHint),
      lowerTextTop(kLowerTextTop),
      frame(new QGroupBox(QStringLiteral("Corvane Elastic Network Startup Procedure"), this)),
      instructionLabel(makeText("instructionLabel",
                                QStringLiteral("Setup the elastic network data using the button below to begin..."),
                                frame)),
      instructionLabel2(makeText("instructionLabel2", QString(), frame)),
      okButton(new QPushButton(QStringLiteral("Setup Elastic Network"), frame)),
      memoryLabel(makeText("memoryLabel", QString(), frame)),
      cancelButton(new QPushButton(QStringLiteral("Cancel"), frame)),
      omniPictureBox(devicePicture("omniPictureBox", DevicePicture::Omni, kLowerTextTop, frame)),
      desktopPictureBox(devicePicture("desktopPictureBox", DevicePicture::Desktop, kLowerTextTop, frame)),
      premiumPictureBox(devicePicture("premiumPictureBox", DevicePicture::Premium, kLowerTextTop, frame)),
      novintPictureBox(devicePicture("novintPictureBox", DevicePicture::Falcon, kFalconLowerTextTop, frame)),
      pictures{omniPictureBox, desktopPictureBox, premiumPictureBox, novintPictureBox} {
  setWindowTitle(QStringLiteral("CorvaneLoadBox"));
  okButton->setObjectName(QStringLiteral("okButton"));
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  memoryLabel->hide();
  cancelButton->hide();
  setFixedSize(kWidth, kFirstHeight);
  connect(okButton, &QPushButton::clicked, this, &CorvaneLoadBox::okButton_Click);
  connect(cancelButton, &QPushButton::clicked, this, &CorvaneLoadBox::cancelButton_Click);
}

// Leaves the size and the enabled state alone; showMemoryNeed decides whether the button may be
// pressed.
void CorvaneLoadBox::setOkButtonToDiagNow(bool /*large*/, int nodes, const AnalysisSpeed& speed) {
  instructionLabel->setText(estimateText(estimatedSeconds(nodes, speed)));
  okButton->setText(QStringLiteral("Start normal mode analysis..."));
}

void CorvaneLoadBox::showMemoryNeed(int nodes) {
  // Read once, so that the text shown and the decision on the button rest on the same figure. A
  // need exactly equal to it still enables the button.
  const std::uint64_t available = sys::availablePhysicalMemory();
  memoryLabel->setText(memoryText(nodes, available));
  okButton->setEnabled(analysisMemoryBytes(nodes) <= available);
  memoryLabel->show();
  cancelButton->show();
  setFixedSize(kWidth, kFirstHeight + kMemoryTextHeight);
  // Called directly because setFixedSize sends no resize event when the size stays the same, and
  // delays it while the box is hidden; the newly shown Cancel must still get its room.
  placeControls();
}

void CorvaneLoadBox::changeLabel(int deviceKind) {
  // The kind is used below as an index into the four pictures, so any other value has to leave
  // before a control is touched.
  if (deviceKind < 0 || deviceKind > 3) return;
  memoryLabel->hide();
  cancelButton->hide();
  // showMemoryNeed may have switched the button off. With Cancel hidden and Escape ignored, it is
  // the one way out of the box at this step.
  okButton->setEnabled(true);
  QString upper = kMoveIntoCube;
  QString firstPair;
  switch (deviceKind) {
    case 0:
      upper += QStringLiteral("\nThe back button on the haptic stylus will rotate the molecule.\n\n");
      firstPair = kFrontButton + QStringLiteral(
                                     "\nto begin applying force. When the button is released and pressed again the "
                                     "molecule will return to its initial state.");
      break;
    // These two kinds share their texts and mention no button for turning the molecule; only their
    // pictures differ.
    case 1:
    case 2:
      upper += QStringLiteral("\n\n");
      firstPair = kFrontButton + QStringLiteral(
                                     "\nto begin applying force. When the button is released the molecule will "
                                     "return to its initial state.");
      break;
    // Reached only by kind 3, as the check at the top has excluded the rest.
    default:
      upper += QStringLiteral("\nButton two on the haptic stylus will rotate the molecule.\n\n");
      firstPair = QStringLiteral(
          "When in contact with a C Alpha atom press and hold button one on the device\nto begin applying force. "
          "When the button is released and pressed again the molecule will return to its initial state.");
      break;
  }
  instructionLabel->setText(upper);
  instructionLabel2->setText(lowerText(firstPair));
  okButton->setText(QStringLiteral("Continue..."));
  pictures[static_cast<std::size_t>(deviceKind)]->show();
  if (deviceKind == 3) lowerTextTop = kFalconLowerTextTop;
  // lowerTextTop is set before this, because a resize runs placeControls, which reads it.
  setFixedSize(kWidth, deviceKind == 3 ? kFalconHeight : kArmDeviceHeight);
  placeControls();
}

void CorvaneLoadBox::showMouseInstructions() {
  instructionLabel->setText(QStringLiteral(
      "Move the mouse over the molecule: the blue sphere follows it and touches the atom under it.\n"
      "Drag with the right button to turn the molecule, with the left button on empty space to move it; the wheel "
      "zooms.\n\n"));
  instructionLabel2->setText(lowerText(QStringLiteral(
      "Press the left mouse button on an atom and drag to pull it. When the button is released the molecule will "
      "return to its initial state, unless Save Forces is on.")));
  okButton->setText(QStringLiteral("Continue..."));
  for (QLabel* picture : pictures) picture->hide();
  // With no picture between them the lower text starts at 118, right below the upper one, and has
  // 364 - 118 = 246 pixels down to the button.
  lowerTextTop = kPictureTop;
  setFixedSize(kWidth, kMouseHeight);
  placeControls();
}

void CorvaneLoadBox::resizeEvent(QResizeEvent* event) {
  ButtonClosedDialog::resizeEvent(event);
  placeControls();
}

// The button keeps to the bottom edge, also when the screen is too small
// for the whole box; the lower text gives way before it.
void CorvaneLoadBox::placeControls() {
  frame->setGeometry(rect());
  const int inner = width() - 2 * kMargin;
  const int buttonTop = height() - kMargin - kButtonHeight;
  // isHidden() tells whether Cancel itself was hidden; isVisible() would also be false while the
  // box is not yet on the screen. With Cancel, the start button is 778 - 176 = 602 wide and ends
  // at 618, and Cancel runs from 634 to 794.
  const int cancelRoom = cancelButton->isHidden() ? 0 : kCancelWidth + kMargin;
  okButton->setGeometry(kMargin, buttonTop, inner - cancelRoom, kButtonHeight);
  cancelButton->setGeometry(kMargin + inner - kCancelWidth, buttonTop, kCancelWidth, kButtonHeight);
  instructionLabel->setGeometry(kMargin, kUpperTextTop, inner, kUpperTextHeight);
  memoryLabel->setGeometry(kMargin, kPictureTop, inner, std::max(0, buttonTop - kPictureTop));
  // Keeps at least 60 pixels of lower text above the button. If a box of 800 is shrunk to 600, the
  // button starts at 544 and the text moves up from 510 to 484.
  const int lowerTop = std::min(lowerTextTop, buttonTop - kSmallestLowerText);
  instructionLabel2->setGeometry(kMargin, lowerTop, inner, std::max(0, buttonTop - lowerTop));
  for (QLabel* picture : pictures) {
    const int pictureHeight = picture->pixmap().height();
    // The picture keeps its own height until the lower text moves up into it, then it is cut. At
    // the first height of 198 the room is 82 - 118, below zero, hence the floor of 0.
    picture->setGeometry(kMargin, kPictureTop, inner, std::max(0, std::min(pictureHeight, lowerTop - kPictureTop)));
  }
}

// Serves each step of the box, whatever the button's text says at the time.
void CorvaneLoadBox::okButton_Click() {
  needsToSetup = true;
  done(QDialog::Accepted);
}

// done() rather than reject(), which is overridden to do nothing; the caller sees Rejected.
void CorvaneLoadBox::cancelButton_Click() { done(QDialog::Rejected); }

}  // namespace QZR
