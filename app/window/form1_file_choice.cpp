// The window's file questions: one existing file through opfdlg, and a save
// path starting in the home folder.
#include <QFileDialog>
#include <optional>

#include "app/dialogs/file_choice.h"
#include "app/dialogs/file_filter.h"
#include "app/window/form1.h"
#include "platform/system/paths.h"

namespace QZR {

// Both questions set up a QFileDialog, run it through runFileDialog and turn its list into one
// path, or nothing when no list comes back.
std::optional<QString> Form1::chooseSavePath(const QString& caption, const QString& filter) {
  QFileDialog dialog(this);
  dialog.setWindowTitle(caption);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile accepts a name that does not exist yet, which a first save needs.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDirectory(QString::fromStdString(sys::homeFolder().string()));
  // The index counts from 1, so the first filter starts selected.
  applyFilter(dialog, filter, 1);
  addFilterSuffix(dialog);
  const std::optional<QStringList> chosen = runFileDialog(dialog);
  if (!chosen) return std::nullopt;
  return chosen->front();
}

std::optional<QString> Form1::chooseExistingFile(const QString& filter, int filterIndex) {
  // opfdlg outlives the call, so its modes and filter are set again each time; its folder is left
  // as it stands.
  opfdlg.setFileMode(QFileDialog::ExistingFile);
  opfdlg.setAcceptMode(QFileDialog::AcceptOpen);
  applyFilter(opfdlg, filter, filterIndex);
  const std::optional<QStringList> chosen = runFileDialog(opfdlg);
  if (!chosen) return std::nullopt;
  return chosen->front();
}

}  // namespace QZR
