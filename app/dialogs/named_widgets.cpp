/*
 * Makes widgets that can be looked up by object name and that belong to the parent passed in.
 */
#include "app/dialogs/named_widgets.h"

#include <QLabel>
#include <QPushButton>

namespace QZR {

QPushButton* makeNamedButton(const char* name, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

QLabel* makeHiddenPicture(const char* name, const QPixmap& picture, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setPixmap(picture);
  // An explicit hide keeps the picture from appearing along with its parent.
  label->hide();
  return label;
}

}  // namespace QZR
