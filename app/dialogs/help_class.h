#pragma once
// The operations that open the help, called by the main window's Help menu
// and F1 key. The form itself is never shown; its navigator list, parameter
// and keyword boxes are what a user of the form would fill in.
#include <QString>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace QZR {

class HelpViewer;

class HelpClass : public QWidget {
  Q_OBJECT

 public:
  // The help lives in "Help" beside the program (or in the working folder);
  // a test may name another folder.
  explicit HelpClass(QWidget* parent = nullptr);
  HelpClass(const QString& helpFolder, QWidget* parent);

  // The help's index page.
  void showIndex_Click();
  // The page the navigator and parameter boxes name; the table of contents
  // when no navigation kind is chosen.
  void showHelp_Click();
  // The page of the keyword typed in the keyword box.
  void showKeyword_Click();
  // Searching the help has no page of its own: Help > Search opens the
  // contents through showHelp_Click, and nothing calls this.
  void showSearch() {}

  // The help window; it exists from the first call of a show operation.
  HelpViewer* viewer() const { return helpViewer; }

 private:
  HelpViewer& openViewer();

  QString helpfile;
  HelpViewer* helpViewer = nullptr;
  QComboBox* navigatorCombo;
  QLineEdit* parameterTextBox;
  QLineEdit* keyword;
  QPushButton* showIndex;
  QPushButton* showHelp;
  QPushButton* showKeyword;
};

}  // namespace QZR
