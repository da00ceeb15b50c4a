/*
 * Answers a series of dialogs from inside the event loops they run, one step for each. Shown
 * dialogs are found by a polling timer, while file questions arrive through the callback given to
 * QZR::setFileAnswerer. Both take their step from one shared State and advance the same index, so
 * steps must be listed in the order the dialogs come up. The turns must be made before the command
 * that opens the dialogs, and one set at a time, since the answerer is shared.
 */
#include "dialog_turns.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "app/dialogs/file_choice.h"
#include "modal_driver.h"

namespace windowtest {

struct DialogTurns::State {
  std::vector<DialogStep> steps;
  std::size_t next = 0;
  // Becomes null when the widget is destroyed, so a new dialog at the same address is not mistaken
  // for it.
  QPointer<QWidget> previous;
  bool stopped = false;
  // The timer waiting for the next dialog; it goes with the turns, since no
  // event loop may run after the last command to let it go on its own.
  QPointer<QTimer> watch;
};

namespace {

// A timer of its own for each step: a timer does not fire again while its
// handler runs, and a step may run the next dialog's event loop.
void armNextStep(const std::shared_ptr<DialogTurns::State>& state) {
  auto* timer = new QTimer;
  state->watch = timer;
  timer->setInterval(5);
  // Held weakly so that a waiting timer does not keep the state alive after the turns are gone.
  std::weak_ptr<DialogTurns::State> weak = state;
  QObject::connect(timer, &QTimer::timeout, [timer, weak] {
    const std::shared_ptr<DialogTurns::State> state = weak.lock();
    if (!state || state->stopped || state->next >= state->steps.size()) {
      timer->stop();
      timer->deleteLater();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    // The dialog served last is passed over while its step is still at work on it.
    if (!modal || modal == state->previous || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    state->previous = modal;
    // Copied and counted before it runs, because a dialog opened by this step takes the next one.
    const DialogStep step = state->steps[state->next++];
    armNextStep(state);
    step.onShown(modal);
    // A long-lived dialog may come up again for a later step.
    if (!modal->isVisible()) {
      // A nested dialog may have replaced the entry by now, so it is cleared only when it still
      // names this dialog.
      if (state->previous == modal) state->previous = nullptr;
      return;
    }
    ADD_FAILURE() << "the dialog " << modal->metaObject()->className() << " is still open after its step";
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
    else modal->close();
  });
  timer->start();
}

// Returning nullopt stands for a cancelled question. A step of the wrong kind is used up all the
// same.
std::optional<QStringList> answerFileQuestion(DialogTurns::State& state, QFileDialog& dialog) {
  if (state.stopped || state.next >= state.steps.size()) {
    ADD_FAILURE() << "an unexpected file dialog: " << dialog.windowTitle().toStdString();
    return std::nullopt;
  }
  const DialogStep& step = state.steps[state.next++];
  if (!step.fileAnswer) {
    ADD_FAILURE() << "a file dialog met a step for a shown dialog: " << dialog.windowTitle().toStdString();
    return std::nullopt;
  }
  if (step.lookAtFileDialog) step.lookAtFileDialog(dialog);
  if (step.fileAnswer->isEmpty()) return std::nullopt;
  return step.fileAnswer;
}

}  // namespace

DialogTurns::DialogTurns(std::vector<DialogStep> steps) : state_(std::make_shared<State>()) {
  state_->steps = std::move(steps);
  std::weak_ptr<State> weak = state_;
  // The weak pointer lets the callback answer "cancelled" if it is called after the state has
  // gone.
  QZR::setFileAnswerer([weak](QFileDialog& dialog) -> std::optional<QStringList> {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return std::nullopt;
    return answerFileQuestion(*state, dialog);
  });
  armNextStep(state_);
}

DialogTurns::~DialogTurns() {
  // Ends timers that can no longer find a use; the answerer is cleared so that later questions do
  // not reach these turns.
  state_->stopped = true;
  delete state_->watch;
  QZR::setFileAnswerer({});
}

int DialogTurns::answered() const { return static_cast<int>(state_->next); }
int DialogTurns::left() const { return static_cast<int>(state_->steps.size() - state_->next); }

DialogStep click(const char* buttonName) {
  return [name = QString::fromLatin1(buttonName)](QWidget* dialog) {
    auto* button = dialog->findChild<QAbstractButton*>(name);
    ASSERT_NE(button, nullptr) << name.toStdString() << " in " << dialog->metaObject()->className();
    button->click();
  };
}

// The function is a guard: it runs only if a shown dialog comes up where a file question was
// expected.
DialogStep choose(QStringList paths, std::function<void(const QFileDialog&)> look) {
  DialogStep step{[](QWidget* modal) {
                    ADD_FAILURE() << "expected a file dialog, got " << modal->metaObject()->className();
                    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
                  },
                  std::move(paths)};
  step.lookAtFileDialog = std::move(look);
  return step;
}

DialogStep typeCutoff(const QString& text) {
  return [text](QWidget* dialog) {
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("textBox1"));
    ASSERT_NE(box, nullptr);
    testqt::retype(box, text);
    click("loadFromCorv").onShown(dialog);
  };
}

// Serves both kinds: a shown dialog is rejected, and the empty list cancels a file question.
DialogStep escape() {
  return {[](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->reject();
          },
          QStringList{}};
}

DialogStep pasteEigenvalues(const QString& text) {
  return [text](QWidget* dialog) {
    auto* box = dialog->findChild<QPlainTextEdit*>(QStringLiteral("eigenValuesTextBox"));
    ASSERT_NE(box, nullptr);
    box->setPlainText(text);
    click("enterData").onShown(dialog);
  };
}

}  // namespace windowtest
