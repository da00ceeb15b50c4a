// Save Session and Save As: what the user did with the loaded molecule, and
// the deformed C-alpha trace. A save that fails says so and leaves the file
// that stood under the chosen name as it was.
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <ostream>
#include <string>

#include "app/dialogs/marshal_string.h"
#include "app/session/session_file.h"
#include "app/window/form1.h"
#include "platform/ui/prompter.h"
#include "view/opengl_form.h"

namespace QZR {

void Form1::saveSessionToolStripMenuItem_Click() {
  const std::optional<QString> chosen =
      chooseSavePath(QStringLiteral("Save Session"), QString::fromLatin1(kSessionFileFilter));
  if (!chosen) return;
  std::string path;
  MarshalString(*chosen, path);

  SessionControls controls;
  controls.saveForces = saveForces->isChecked();
  controls.forceSlider = forceMagSlider->value();
  for (int box = 0; box < kSessionModeBoxes; ++box)
    controls.modeBoxes[static_cast<std::size_t>(box)] = modeArray[static_cast<std::size_t>(box)]->isChecked();
  const std::string problem = saveSessionFile(
      path, controls, [this](std::ostream& out) { OpenGL->writeHapticTransformationData(out); },
      [this](std::ostream& out) { OpenGL->printXRK_DATA_(out); });
  if (!problem.empty()) ui::showMessage(problem, kSessionErrorCaption);
}

// The model writes the file whole or not at all and tells the user itself
// when it could not.
void Form1::saveAsToolStripMenuItem_Click() {
  const std::optional<QString> chosen =
      chooseSavePath(QStringLiteral("Save C-alpha Trace"), QStringLiteral("C Alpha Atoms (*.pdb)|*.pdb"));
  if (!chosen) return;
  std::string path;
  MarshalString(*chosen, path);
  OpenGL->writeCAlphaFile(path);
}

}  // namespace QZR
