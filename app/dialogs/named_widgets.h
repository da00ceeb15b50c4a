#pragma once
// Controls made under the names the program and its tests find them by.
#include <QPixmap>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace QZR {

// A button that Return does not press unless it has the focus.
QPushButton* makeNamedButton(const char* name, const QString& text, QWidget* parent);

// A centred picture, hidden until its step shows it.
QLabel* makeHiddenPicture(const char* name, const QPixmap& picture, QWidget* parent);

}  // namespace QZR
