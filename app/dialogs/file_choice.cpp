#include "app/dialogs/file_choice.h"

#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <tuple>
#include <utility>
#include <vector>

namespace QZR {
namespace {

// The dialogs run on the UI thread only.
FileAnswerer& installed() {
  static FileAnswerer answerer;
  return answerer;
}

}  // namespace

void showTitleInside(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) return;
  // Every row moves down one, for the title's row at the top.
  std::vector<std::tuple<QLayoutItem*, int, int, int, int>> items;
  while (grid->count() > 0) {
    int row, column, rows, columns;
    grid->getItemPosition(0, &row, &column, &rows, &columns);
    items.emplace_back(grid->takeAt(0), row, column, rows, columns);
  }
  for (const auto& [item, row, column, rows, columns] : items) grid->addItem(item, row + 1, column, rows, columns);
  auto* title = new QLabel(dialog.windowTitle(), &dialog);
  title->setObjectName(QStringLiteral("titleInside"));
  title->setWordWrap(true);
  grid->addWidget(title, 0, 0, 1, grid->columnCount());
}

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
