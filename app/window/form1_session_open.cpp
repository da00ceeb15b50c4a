// Open Session: a saved session put back on the molecule of its .hdv/.ppy
// pair. The session file is read and checked whole before anything is
// changed; the network is then set up from the pair, and the session's
// forces, scale, mode boxes and transform follow.
#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <QSlider>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/file_choice.h"
#include "app/dialogs/file_filter.h"
#include "app/dialogs/marshal_string.h"
#include "app/session/restorable_forces.h"
#include "app/session/session_file.h"
#include "app/session/session_fit.h"
#include "app/window/command_running.h"
#include "app/window/form1.h"
#include "platform/console/console.h"
#include "platform/ui/prompter.h"
#include "view/opengl_form.h"

namespace QZR {

void Form1::openSessionToolStripMenuItem_Click() {
  if (loadRunning || !openSessionToolStripMenuItem->isEnabled()) return;
  const CommandRunning running(loadRunning);
  leaveWelcomePanel();
  loadCancelled = false;

  const std::optional<QString> sessionChosen = chooseExistingFile(QString::fromLatin1(kSessionFileFilter), 2);
  if (!sessionChosen) return;
  std::string sessionPath;
  MarshalString(*sessionChosen, sessionPath);
  const ParsedSession parsed = readSessionFile(sessionPath);
  if (!parsed.record) {
    ui::showMessage(parsed.problem, kSessionErrorCaption);
    return;
  }

  QFileDialog dataFiles(this);
  dataFiles.setFileMode(QFileDialog::ExistingFiles);
  dataFiles.setAcceptMode(QFileDialog::AcceptOpen);
  applyFilter(dataFiles, QStringLiteral("Corvane files(*.hdv;*.ppy)|*.hdv;*.ppy"), 3);
  const std::optional<QStringList> dataChosen = runFileDialog(dataFiles);
  if (!dataChosen || !loadSavedFiles(*dataChosen)) return;

  // The first-entry step waits until the restore is complete, also while
  // the user is asked whether a session that does not fit is wanted.
  introState = true;
  const bool restoring = sessionFitsOrIsWanted(*parsed.record, sessionPath);
  if (restoring) restoreSession(*parsed.record);
  OpenGL->fireSimulationThread();
  OpenGL->resetALL();
  OpenGL->resetHapticWS();
  if (restoring) {
    // After the resets, which would otherwise put the molecule back where a
    // fresh load has it.
    const HapticTransform& haptic = parsed.record->haptic;
    OpenGL->insertHapticTransformationData(haptic.transform, haptic.lastRot, haptic.thisRot, haptic.translation);
    console::line() << "finished reading session file";
  } else {
    console::line() << "session file not restored; the molecule of the data files is loaded without it";
  }
  introState = false;
}

// A session that asks for nodes or modes the loaded network lacks is told
// to the user, who decides whether it is restored.
bool Form1::sessionFitsOrIsWanted(const SessionRecord& session, const std::string& sessionPath) {
  const std::vector<std::string> misfits = sessionMisfits(session, OpenGL->getAmountOfAtoms(), OpenGL->getMaxModes());
  if (misfits.empty()) return true;
  return ui::showMessage(sessionMisfitWarning(sessionPath, OpenGL->getPDB_Code(), misfits), kSessionErrorCaption,
                         ui::Buttons::YesNo, ui::Icon::Warning) == ui::Result::Yes;
}

// Forces come back before the boxes: each keeps its own mode selection, and
// the boxes govern only forces applied later.
void Form1::restoreSession(const SessionRecord& session) {
  if (session.saveForcesTicked()) saveForces->setChecked(true);
  forceMagSlider->setValue(session.forceSlider);
  forceMagSlider_Scroll();
  OpenGL->restoreForces(forcesWithinModes(session.forces, OpenGL->getMaxModes()));
  for (int box = 0; box < kSessionModeBoxes; ++box) {
    const bool ticked = session.modeBoxTicked(box);
    if (modeBoxUsable(box)) {
      modeArray[static_cast<std::size_t>(box)]->setChecked(ticked);
    } else if (ticked) {
      console::line() << "session mode box " << box + 1 << " stands for no mode of this network; it is not ticked";
    }
  }
}

}  // namespace QZR
