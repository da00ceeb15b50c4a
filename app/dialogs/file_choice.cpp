#include "app/dialogs/file_choice.h"

#include <QDialog>
#include <QFileDialog>
#include <utility>

namespace QZR {
namespace {

// The dialogs run on the UI thread only.
FileAnswerer& installed() {
  static FileAnswerer answerer;
  return answerer;
}

}  // namespace

void setFileAnswerer(FileAnswerer answerer) { installed() = std::move(answerer); }

std::optional<QStringList> runFileDialog(QFileDialog& dialog) {
  // Qt's own dialog everywhere: the same dialog whatever the desktop, and
  // the one an answerer is handed.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  std::optional<QStringList> chosen;
  if (installed()) {
    chosen = installed()(dialog);
  } else if (dialog.exec() == QDialog::Accepted) {
    chosen = dialog.selectedFiles();
  }
  if (chosen && chosen->isEmpty()) chosen.reset();
  return chosen;
}

}  // namespace QZR
