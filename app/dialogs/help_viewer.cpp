/*
 * Shows the help folder's pages in one browser window. The index, contents and keyword operations
 * all end in showTopic, which loads the page or a notice that it is missing, then brings the
 * window forward through present. A keyword is first looked up in the index page's HTML, which is
 * read afresh on each call.
 */
#include "app/dialogs/help_viewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/dialogs/help_keywords.h"
#include "app/dialogs/screen_placement.h"

namespace QZR {
namespace {

const QString kIndexPage = QStringLiteral("index.html");
const QString kContentsPage = QStringLiteral("contents.html");
constexpr int kWidth = 760;
constexpr int kHeight = 640;

}  // namespace

// Qt::Window makes this a window of its own even with a parent, which still owns it.
HelpViewer::HelpViewer(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder(helpFolder), browser(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Corvane Help"));
  browser->setObjectName(QStringLiteral("helpBrowser"));
  browser->setOpenExternalLinks(true);
  browser->setSearchPaths({folder});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser);
  resize(kWidth, kHeight);
  // The window title follows the page's own title.
  connect(browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Corvane Help") : title);
  });
}

void HelpViewer::showIndex() { showTopic(kIndexPage); }

void HelpViewer::showContents() { showTopic(kContentsPage); }

void HelpViewer::showTopic(const QString& page) {
  // An anchor is no part of a file name: "modes.html#cutoff" is looked up on disk as "modes.html".
  const QString file = page.section(QLatin1Char('#'), 0, 0);
  const QString path = QDir(folder).filePath(file);
  if (QFileInfo(path).isFile()) {
    browser->setSource(QUrl::fromLocalFile(path).resolved(QUrl(page)));
  } else {
    browser->setHtml(
        QStringLiteral("<h2>Help page not found</h2><p>The help page %1 is missing.</p>").arg(path.toHtmlEscaped()));
  }
  present();
}

void HelpViewer::showKeyword(const QString& keyword) {
  QFile index(QDir(folder).filePath(kIndexPage));
  // An index that cannot be opened reads as empty text, so no keyword is found and showTopic is
  // given the index page itself.
  const QString html = index.open(QIODevice::ReadOnly) ? QString::fromUtf8(index.readAll()) : QString();
  const QString target = findKeywordTarget(html, keyword);
  showTopic(target.isEmpty() ? kIndexPage : target);
}

QString HelpViewer::currentPage() const {
  const QUrl source = browser->source();
  if (source.isEmpty()) return {};
  QString page = QDir(folder).relativeFilePath(source.toLocalFile());
  if (source.hasFragment()) page += QLatin1Char('#') + source.fragment();
  return page;
}

// The first showing stands over the middle of the program's main window,
// never at the screen's corner over its menu bar.
void HelpViewer::present() {
  // A window already open stays where the user put it; one shown again after closing is placed
  // afresh, cut down to the main window's size if that is smaller.
  if (!isVisible()) {
    for (const QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<const QMainWindow*>(window) != nullptr && window->isVisible()) {
        setGeometry(centredWithin(size(), window->geometry()));
        break;
      }
  }
  // show() alone would leave a window that is already open behind the others.
  show();
  raise();
  activateWindow();
}

}  // namespace QZR
