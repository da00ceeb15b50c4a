/*
 * Holds a small help form whose three operations open one shared help viewer. Each operation gets
 * the viewer through openViewer, which creates it on first use, and then asks it for the index,
 * the contents, a topic or a keyword. showHelp_Click chooses among these by the navigator list and
 * the parameter box, while the other two have a fixed target. The operations are public and can be
 * called without the form being visible.
 */
#include "app/dialogs/help_class.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs/help_viewer.h"
#include "app/dialogs/named_widgets.h"
#include "platform/system/paths.h"

namespace QZR {
namespace {

// The navigation kinds of the help, in the order of the list.
enum Navigator { Topic, TableOfContents, Index, Find, AssociateIndex, KeywordIndex, TopicId };

// The position of a name in this list is its Navigator value, since showHelp_Click compares the
// list's current index with the enum. A change of order has to be made in both.
const QStringList kNavigators = {QStringLiteral("Topic"),          QStringLiteral("TableOfContents"),
                                 QStringLiteral("Index"),          QStringLiteral("Find"),
                                 QStringLiteral("AssociateIndex"), QStringLiteral("KeywordIndex"),
                                 QStringLiteral("TopicId")};

// Asked for only by the constructor that is given no folder.
QString defaultHelpFolder() { return QString::fromStdString(sys::resourcePath("Help").string()); }

}  // namespace

HelpClass::HelpClass(QWidget* parent) : HelpClass(defaultHelpFolder(), parent) {}

// The Dialog flag makes this widget a window of its own even when it has a parent, so it does not
// appear inside the parent.
HelpClass::HelpClass(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      helpfile(QDir(helpFolder).filePath(QStringLiteral("index.html"))),
      navigatorCombo(new QComboBox(this)),
      parameterTextBox(new QLineEdit(this)),
      keyword(new QLineEdit(this)),
      showIndex(makeNamedButton("showIndex", QStringLiteral("Show Help Index"), this)),
      showHelp(makeNamedButton("showHelp", QStringLiteral("Show Help"), this)),
      showKeyword(makeNamedButton("showKeyword", QStringLiteral("Show Keyword"), this)) {
  setWindowTitle(QStringLiteral("Help App"));
  navigatorCombo->setObjectName(QStringLiteral("navigatorCombo"));
  parameterTextBox->setObjectName(QStringLiteral("parameterTextBox"));
  keyword->setObjectName(QStringLiteral("keyword"));
  navigatorCombo->addItems(kNavigators);
  // Filling an empty combo box selects its first entry; -1 undoes that, so "no kind chosen" is the
  // starting state and not Topic.
  navigatorCombo->setCurrentIndex(-1);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Help Navigator:"), navigatorCombo);
  fields->addRow(QStringLiteral("Parameter:"), parameterTextBox);
  fields->addRow(QStringLiteral("Keyword:"), keyword);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(showIndex);
  buttons->addWidget(showHelp);
  buttons->addWidget(showKeyword);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  connect(showIndex, &QPushButton::clicked, this, &HelpClass::showIndex_Click);
  connect(showHelp, &QPushButton::clicked, this, &HelpClass::showHelp_Click);
  connect(showKeyword, &QPushButton::clicked, this, &HelpClass::showKeyword_Click);
}

// Creates the viewer once and returns the same one afterwards. The viewer gets the folder part of
// helpfile, for example "Help" from "Help/index.html". As a child of this form it is deleted
// together with it.
HelpViewer& HelpClass::openViewer() {
  // The viewer is a window of its own with this form as its parent.
  if (!helpViewer) helpViewer = new HelpViewer(QFileInfo(helpfile).path(), this);
  return *helpViewer;
}

void HelpClass::showIndex_Click() { openViewer().showIndex(); }

void HelpClass::showKeyword_Click() { openViewer().showKeyword(keyword->text()); }

void HelpClass::showHelp_Click() {
  // Trimmed so that a parameter of blanks alone counts as empty in the Topic case.
  const QString parameter = parameterTextBox->text().trimmed();
  // Fetched before the switch because every branch shows something in it.
  HelpViewer& help = openViewer();
  switch (navigatorCombo->currentIndex()) {
    case Topic:
      if (parameter.isEmpty()) {
        // A topic without a name cannot be looked up, so the contents are shown instead.
        help.showContents();
      } else {
        help.showTopic(parameter);
      }
      break;
    // Both index kinds ignore the parameter.
    case Index:
    case AssociateIndex:
      help.showIndex();
      break;
    case Find:
    case KeywordIndex:
      // The search text is the parameter box here; the keyword box is read only by
      // showKeyword_Click.
      help.showKeyword(parameter);
      break;
    default:
      // No kind chosen, the table of contents, or a topic number: the pages
      // have no numbers, so the contents stand for them.
      help.showContents();
      break;
  }
}

}  // namespace QZR
