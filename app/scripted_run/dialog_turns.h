#pragma once
// Answers the dialogs of a command in the order they come up, for the window
// tests and for the scripted run of the whole program: a shown modal dialog
// takes the next step when it is not the one answered before; a file or
// folder dialog is answered in the program's place through its file
// answerer. A step that leaves its dialog open, or a file question met by a
// step without files, is a fault and the dialog is closed, so nothing hangs.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class QFileDialog;

namespace QZR {

struct DialogStep {
  template <class Answer>
    requires std::is_invocable_v<Answer, QWidget*>
  DialogStep(Answer answerShown) : onShown(std::move(answerShown)) {}
  DialogStep(std::function<void(QWidget*)> answerShown, std::optional<QStringList> files)
      : onShown(std::move(answerShown)), fileAnswer(std::move(files)) {}
  // For a shown modal dialog.
  std::function<void(QWidget*)> onShown;
  // For a file question: the chosen paths (an empty list cancels); none when
  // the step is not meant for one.
  std::optional<QStringList> fileAnswer;
  // Sees the file dialog as the program set it up, before the answer.
  std::function<void(const QFileDialog&)> lookAtFileDialog;
};

using FaultReport = std::function<void(const std::string&)>;

class DialogTurns {
 public:
  DialogTurns(std::vector<DialogStep> steps, FaultReport report);
  ~DialogTurns();
  DialogTurns(const DialogTurns&) = delete;
  DialogTurns& operator=(const DialogTurns&) = delete;
  int answered() const;
  // The steps not yet taken.
  int left() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Reports a fault of the step being taken to its turns' report.
void dialogFault(const std::string& why);

// A named button of the dialog, clicked.
DialogStep click(const char* buttonName);
// A file dialog's choice: the files, or the folder for a folder dialog;
// `look` sees the dialog first.
DialogStep choose(QStringList paths, std::function<void(const QFileDialog&)> look = {});
// The cutoff typed and "Enter" pressed.
DialogStep typeCutoff(const QString& text);
// The dialog closed by Escape, without an answer (a file dialog too).
DialogStep escape();
// The eigenvalues pasted and loaded.
DialogStep pasteEigenvalues(const QString& text);

// Replaces the text of a line edit key by key, as a user types it.
void typeInto(QWidget* box, const QString& text);

}  // namespace QZR
