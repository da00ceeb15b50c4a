#pragma once
// The help window: a top-level browser over the HTML pages of the help
// folder, opened at the index, the table of contents, a page or a keyword.
#include <QString>
#include <QWidget>

class QTextBrowser;

namespace QZR {

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  // The folder that holds index.html, contents.html and the topic pages.
  HelpViewer(const QString& helpFolder, QWidget* parent);

  void showIndex();
  void showContents();
  // A page of the folder, with an optional "#anchor".
  void showTopic(const QString& page);
  // The page of a keyword of the index; the index itself when the keyword
  // is unknown.
  void showKeyword(const QString& keyword);

  // The page shown, relative to the help folder.
  QString currentPage() const;

 private:
  void present();

  QString folder;
  QTextBrowser* browser;
};

}  // namespace QZR
