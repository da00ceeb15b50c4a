/*
 * Polls until a modal widget is active, runs the caller's action on it once, and replaces a box's
 * text through simulated keys.
 */
#include "modal_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

namespace testqt {
namespace {

constexpr int kPollMilliseconds = 5;

}  // namespace

void whenModalShown(std::function<void(QWidget*)> action) {
  auto* timer = new QTimer;
  timer->setInterval(kPollMilliseconds);
  QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    // Stopped first so that the action runs once; deleteLater because the timer is still emitting
    // its signal.
    timer->stop();
    timer->deleteLater();
    action(modal);
    if (modal->isVisible()) {
      ADD_FAILURE() << "the modal dialog is still open after the action";
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      else modal->close();
    }
  });
  timer->start();
}

void retype(QWidget* box, const QString& text) {
  // Without selecting and deleting, the keys would add to the old text.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

}  // namespace testqt
