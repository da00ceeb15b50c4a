#pragma once
// A drawn sketch of one of the program's windows: a title bar over a column
// of rows (buttons, menu items or file names), the rows the user should pick
// highlighted. The tutorial shows these beside its instructions.
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace QZR {

struct WindowSketch {
  QString title;
  QStringList rows;
  QList<int> highlighted;
};

QPixmap drawWindowSketch(const WindowSketch& sketch, QSize size);

}  // namespace QZR
