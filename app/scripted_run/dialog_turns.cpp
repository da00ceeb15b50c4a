/*
 * Answers modal dialogs from a queue of steps while the command that opened them is still blocked
 * in their event loops. A polling timer gives the next step to a newly shown dialog, and an
 * installed file answerer gives it to a file question; both advance the same `next`, so one order
 * covers both kinds. The timers and the answerer hold the shared state weakly. Create the turns
 * before running the command, on the UI thread, and keep them until it returns.
 */
#include "app/scripted_run/dialog_turns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

#include "app/dialogs/file_choice.h"

namespace QZR {

struct DialogTurns::State {
  std::vector<DialogStep> steps;
  std::size_t next = 0;
  // Becomes null when the dialog is deleted, so a new dialog at the same address is not taken for
  // the answered one.
  QPointer<QWidget> previous;
  bool stopped = false;
  FaultReport report;
  // The timer waiting for the next dialog; it goes with the turns, since no
  // event loop may run after the last command to let it go on its own.
  QPointer<QTimer> watch;
};

namespace {

// The turns whose step is being taken; all of it runs on the UI thread.
DialogTurns::State* answering = nullptr;

// Marks whose step is running for `dialogFault` and puts the earlier value back at scope end,
// since a step can run another dialog's event loop and so another step inside it.
class Answering {
 public:
  explicit Answering(DialogTurns::State& state) : before_(answering) { answering = &state; }
  ~Answering() { answering = before_; }
  Answering(const Answering&) = delete;
  Answering& operator=(const Answering&) = delete;

 private:
  DialogTurns::State* before_;
};

std::string classOf(const QWidget* widget) { return widget->metaObject()->className(); }

void closeUnanswered(QWidget* modal) {
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Rejected);
  else modal->close();
}

// A timer of its own for each step: a timer does not fire again while its
// handler runs, and a step may run the next dialog's event loop.
void armNextStep(const std::shared_ptr<DialogTurns::State>& state) {
  auto* timer = new QTimer;
  state->watch = timer;
  timer->setInterval(5);
  std::weak_ptr<DialogTurns::State> weak = state;
  QObject::connect(timer, &QTimer::timeout, [timer, weak] {
    const std::shared_ptr<DialogTurns::State> state = weak.lock();
    // Ends the polling once the turns are gone or no step is left; a file question may have used
    // the last one.
    if (!state || state->stopped || state->next >= state->steps.size()) {
      timer->stop();
      timer->deleteLater();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == state->previous || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    state->previous = modal;
    // `next` moves and the following timer starts before the step runs, because the step may not
    // return until a second dialog closes. With steps A and B, A's click can open the dialog that
    // B answers, and B then finishes first.
    const DialogStep step = state->steps[state->next++];
    armNextStep(state);
    {
      const Answering current(*state);
      step.onShown(modal);
    }
    // A long-lived dialog may come up again for a later step.
    if (!modal->isVisible()) {
      // A step nested inside this one may already have set `previous` to its own dialog; that
      // value is kept.
      if (state->previous == modal) state->previous = nullptr;
      return;
    }
    state->report("the dialog " + classOf(modal) + " is still open after its step");
    closeUnanswered(modal);
  });
  timer->start();
}

std::optional<QStringList> answerFileQuestion(DialogTurns::State& state, QFileDialog& dialog) {
  const std::string title = dialog.windowTitle().toStdString();
  if (state.stopped || state.next >= state.steps.size()) {
    state.report("an unexpected file dialog: " + title);
    return std::nullopt;
  }
  const DialogStep& step = state.steps[state.next++];
  if (!step.fileAnswer) {
    state.report("a file dialog met a step for a shown dialog: " + title);
    return std::nullopt;
  }
  const Answering current(state);
  if (step.lookAtFileDialog) step.lookAtFileDialog(dialog);
  if (step.fileAnswer->isEmpty()) return std::nullopt;
  return step.fileAnswer;
}

// Reports a missing child but still returns null, so callers must check; the dialog they leave
// open is then closed by the timer's handler.
template <class Widget>
Widget* childOf(QWidget* dialog, const QString& name) {
  auto* child = dialog->findChild<Widget*>(name);
  if (child == nullptr) dialogFault("no " + name.toStdString() + " in " + classOf(dialog));
  return child;
}

void sendKey(QWidget* box, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(box, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(box, &release);
}

}  // namespace

DialogTurns::DialogTurns(std::vector<DialogStep> steps, FaultReport report) : state_(std::make_shared<State>()) {
  state_->steps = std::move(steps);
  state_->report = std::move(report);
  std::weak_ptr<State> weak = state_;
  setFileAnswerer([weak](QFileDialog& dialog) -> std::optional<QStringList> {
    const std::shared_ptr<State> state = weak.lock();
    if (!state) return std::nullopt;
    return answerFileQuestion(*state, dialog);
  });
  armNextStep(state_);
}

DialogTurns::~DialogTurns() {
  // `stopped` covers a handler that still holds the state alive; deleting the timer covers the one
  // still waiting.
  state_->stopped = true;
  delete state_->watch;
  setFileAnswerer({});
}

int DialogTurns::answered() const { return static_cast<int>(state_->next); }
int DialogTurns::left() const { return static_cast<int>(state_->steps.size() - state_->next); }

void dialogFault(const std::string& why) {
  if (answering != nullptr) answering->report(why);
}

// The name is copied into the step, so `buttonName` need not outlive this call.
DialogStep click(const char* buttonName) {
  return [name = QString::fromLatin1(buttonName)](QWidget* dialog) {
    if (auto* button = childOf<QAbstractButton>(dialog, name)) button->click();
  };
}

DialogStep choose(QStringList paths, std::function<void(const QFileDialog&)> look) {
  DialogStep step{[](QWidget* modal) { dialogFault("expected a file dialog, got " + classOf(modal)); },
                  std::move(paths)};
  step.lookAtFileDialog = std::move(look);
  return step;
}

// Sends Ctrl+A and Delete first, so old text is replaced: `1.5` makes five key presses in all.
void typeInto(QWidget* box, const QString& text) {
  sendKey(box, Qt::Key_A, Qt::ControlModifier);
  sendKey(box, Qt::Key_Delete, Qt::NoModifier);
  // Printable ASCII has the key code of its upper case.
  for (const QChar c : text) sendKey(box, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

DialogStep typeCutoff(const QString& text) {
  return [text](QWidget* dialog) {
    auto* box = childOf<QLineEdit>(dialog, QStringLiteral("textBox1"));
    if (box == nullptr) return;
    typeInto(box, text);
    click("loadFromCorv").onShown(dialog);
  };
}

// The empty list, unlike no list, makes this step valid for a file question too, as a cancel.
DialogStep escape() {
  return {[](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            else dialogFault("escape on " + classOf(modal) + ", which is no dialog");
          },
          QStringList{}};
}

DialogStep pasteEigenvalues(const QString& text) {
  return [text](QWidget* dialog) {
    auto* box = childOf<QPlainTextEdit>(dialog, QStringLiteral("eigenValuesTextBox"));
    if (box == nullptr) return;
    box->setPlainText(text);
    click("enterData").onShown(dialog);
  };
}

}  // namespace QZR
