/*
 * Answers the program's questions with Qt dialogs and translates between the ui types and Qt's
 * buttons, icons and strings. Each public method wraps its dialog in a lambda and hands it to
 * onGuiThread, together with the answer to give when there is no QApplication. The lambda runs
 * directly on the GUI thread, or is queued to it while the asking thread blocks. A cancelled text
 * or number question comes back as nullopt, the same value as one that could not be asked.
 */
#include "app/dialogs/qt_prompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QThread>
#include <type_traits>
#include <utility>

#include "app/dialogs/enter_pdb_code_form.h"
#include "app/dialogs/marshal_string.h"

namespace QZR {
namespace {

// Digits a number question offers after the decimal separator.
constexpr int kNumberDecimals = 4;

struct ButtonMatch {
  ui::Result result;
  QMessageBox::StandardButton button;
};

// Read in both directions, by toButton and toResult, and the first match wins, so each result and
// each button should stand here once.
constexpr ButtonMatch kButtonMatches[] = {
    {ui::Result::OK, QMessageBox::Ok},       {ui::Result::Cancel, QMessageBox::Cancel},
    {ui::Result::Yes, QMessageBox::Yes},     {ui::Result::No, QMessageBox::No},
    {ui::Result::Retry, QMessageBox::Retry}, {ui::Result::Abort, QMessageBox::Abort},
    {ui::Result::Ignore, QMessageBox::Ignore},
};

QMessageBox::StandardButton toButton(ui::Result result) {
  for (const ButtonMatch& match : kButtonMatches) {
    if (match.result == result) return match.button;
  }
  return QMessageBox::NoButton;
}

// QMessageBox::exec returns the pressed standard button as an int, which is why the parameter is
// not an enum.
ui::Result toResult(int button) {
  for (const ButtonMatch& match : kButtonMatches) {
    if (match.button == button) return match.result;
  }
  return ui::Result::None;
}

QMessageBox::StandardButtons toButtons(ui::Buttons buttons) {
  switch (buttons) {
    case ui::Buttons::OK: return QMessageBox::Ok;
    case ui::Buttons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case ui::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case ui::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case ui::Buttons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case ui::Buttons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  // Reached only by a value outside the cases above; the box then still has a button to close it.
  return QMessageBox::Ok;
}

QMessageBox::Icon toIcon(ui::Icon icon) {
  switch (icon) {
    case ui::Icon::None: return QMessageBox::NoIcon;
    case ui::Icon::Information: return QMessageBox::Information;
    case ui::Icon::Warning: return QMessageBox::Warning;
    case ui::Icon::Error: return QMessageBox::Critical;
    case ui::Icon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QString toQString(const std::string& text) { return QString::fromStdString(text); }

std::string toStdString(const QString& text) {
  std::string out;
  MarshalString(text, out);
  return out;
}

// Runs a question on the GUI thread. The asking thread blocks until it is
// answered, so the GUI thread must not itself be waiting for that thread.
template <typename Ask>
std::invoke_result_t<Ask> onGuiThread(std::invoke_result_t<Ask> unanswered, Ask ask) {
  // A plain QCoreApplication cannot show widgets, so it counts as no application.
  QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app) return unanswered;
  // A blocking queued call to the calling thread itself would wait forever, so the GUI thread asks
  // directly.
  if (QThread::currentThread() == app->thread()) return ask();
  std::invoke_result_t<Ask> answer = std::move(unanswered);
  // answer and ask can be captured by reference because this call does not return until the lambda
  // has run.
  QMetaObject::invokeMethod(app, [&] { answer = ask(); }, Qt::BlockingQueuedConnection);
  return answer;
}

std::optional<std::string> askPdbCode(const std::string& offered) {
  EnterPDBCodeForm form;
  form.offerCode(toQString(offered));
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.getPDBCode();
}

}  // namespace

ui::Result QtPrompter::showMessage(const ui::MessageBox& box) {
  return onGuiThread(ui::defaultResult(box.buttons), [&box] {
    QMessageBox message(toIcon(box.icon), toQString(box.caption), toQString(box.text), toButtons(box.buttons));
    // Without this, text that looks like HTML would be rendered as rich text.
    message.setTextFormat(Qt::PlainText);
    // The first button of the set is the default, as the program expects.
    message.setDefaultButton(toButton(ui::defaultResult(box.buttons)));
    return toResult(message.exec());
  });
}

std::optional<std::string> QtPrompter::askText(const ui::TextQuestion& question) {
  return onGuiThread(std::optional<std::string>(), [&question]() -> std::optional<std::string> {
    if (question.kind == ui::TextKind::PdbCode) return askPdbCode(question.initial);
    // ok tells a cancel from an empty answer: "OK" on an empty line returns an empty string, not
    // nullopt.
    bool ok = false;
    const QString text = QInputDialog::getText(nullptr, toQString(question.caption), toQString(question.prompt),
                                               QLineEdit::Normal, toQString(question.initial), &ok);
    if (!ok) return std::nullopt;
    return toStdString(text);
  });
}

std::optional<double> QtPrompter::askNumber(const ui::NumberQuestion& question) {
  return onGuiThread(std::optional<double>(), [&question]() -> std::optional<double> {
    bool ok = false;
    // The dialog keeps the number between minimum and maximum and rounds it to kNumberDecimals
    // places, so 0.12346 comes back as 0.1235.
    const double number =
        QInputDialog::getDouble(nullptr, toQString(question.caption), toQString(question.prompt), question.initial,
                                question.minimum, question.maximum, kNumberDecimals, &ok);
    if (!ok) return std::nullopt;
    return number;
  });
}

}  // namespace QZR
