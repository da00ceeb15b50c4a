// The controls of the main window: menus, the docked bars, the four tab
// pages and the welcome panel, each under its member's name.
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "app/window/form1.h"
#include "app/window/information_panel.h"
#include "app/window/molecule_picture.h"
#include "app/window/window_fonts.h"

namespace QZR {
namespace {

// Floor for the tab control's height in pixels. buildLayout takes the larger of this and what
// heightForWholeText returns.
constexpr int kTabHeight = 182;
// Ten boxes of this width with the grid's 1 pixel horizontal gaps take 10 * 25 + 9 = 259 pixels,
// which keeps a row of modes narrow.
constexpr int kModeBoxWidth = 25;
// The same shade as kInactiveBackground in the network panel, so an inactive mode control blends
// into its page. The two constants are separate and have to be changed together.
const QColor kDimGrey(105, 105, 105);
const QColor kLightSlateGrey(119, 136, 153);

// Builds any widget from its constructor arguments and gives it an object name. Unless a parent is
// among the arguments, the new widget has no owner until a layout, tab control or window takes it
// in.
template <typename Widget, typename... Args>
Widget* named(const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)...);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The parent owns the action. Adding it to a menu later does not pass ownership on, so a null
// parent would leave nobody to delete it.
QAction* namedAction(const char* name, const QString& text, QObject* parent) {
  auto* action = new QAction(text, parent);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

// Sets the colours under three role pairs because each kind of widget reads its own: pages use
// Window, text boxes Base, push buttons Button. The auto fill matters for plain child widgets,
// which otherwise leave their background undrawn. All other roles keep what the widget had.
void paint(QWidget* widget, const QColor& background, const QColor& text) {
  QPalette palette = widget->palette();
  for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) palette.setColor(role, background);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, text);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The page starts without a parent. addTab in buildLayout makes the tab control its owner.
QWidget* dimGreyPage(const char* name) {
  auto* page = named<QWidget>(name);
  paint(page, kDimGrey, Qt::black);
  return page;
}

// A group box of a page, laid out left to right after the ones before it.
QGroupBox* group(const char* title, QWidget* page) {
  auto* box = new QGroupBox(QString::fromUtf8(title), page);
  box->setCursor(Qt::PointingHandCursor);
  // Needs the page's layout to exist already, or this would go through a null pointer. That is why
  // the pages with groups create their QHBoxLayout before the first call.
  page->layout()->addWidget(box);
  return box;
}

QPushButton* button(const char* name, const char* text, bool enabled = true) {
  auto* b = named<QPushButton>(name, QString::fromUtf8(text));
  b->setFont(windowFont(9.75));
  b->setAutoDefault(false);
  b->setEnabled(enabled);
  return b;
}

// A check box shown as a toggle button. Pressed in, it is lit: on the dim
// grey pages a sunken button alone looks almost the same as a raised one.
QPushButton* toggle(const char* name, const QString& text, bool enabled) {
  // The text is set separately because button() takes a C string, while the mode boxes pass a
  // QString made from a number.
  auto* b = button(name, "", enabled);
  b->setText(text);
  b->setCheckable(true);
  // Applies only while pressed in, and then wins over the palette colours that showAsActive sets.
  // A raised button still shows the palette's active or inactive colour.
  b->setStyleSheet(QStringLiteral("QPushButton:checked { background-color: rgb(255, 200, 40); color: black; "
                                  "border: 2px solid black; border-radius: 3px; }"));
  return b;
}

// Ticked and enabled are independent: "Show Selected Atoms", for one, starts ticked but greyed
// out.
QCheckBox* checkBox(const char* name, const char* text, bool checked, bool enabled) {
  auto* box = named<QCheckBox>(name, QString::fromUtf8(text));
  box->setChecked(checked);
  box->setEnabled(enabled);
  return box;
}

QTextEdit* panelText(const char* name) {
  auto* box = named<QTextEdit>(name);
  box->setReadOnly(true);
  box->setFrameShape(QFrame::NoFrame);
  paint(box, kDimGrey, Qt::white);
  return box;
}

// Narrow margins, so that the "ENM Options" groups and the whole text of
// "Current Information" fit across a 1280 pixel screen.
void tighten(QWidget* page) {
  constexpr int kMargin = 3;
  page->layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  page->layout()->setSpacing(kMargin);
  // Only the page's own groups are visited, and each must already have a layout. So this runs
  // after the pages are filled. The "Information" page has no groups, and there only the outer
  // margins change.
  for (QGroupBox* box : page->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
    box->layout()->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
}

// The tab control's height at which the box, in its group on a page, shows
// its whole text: taller than the usual only for a large font.
int heightForWholeText(QWidget* box) {
  QWidget* group = box->parentWidget();
  QWidget* page = group->parentWidget();
  const QMargins around = page->layout()->contentsMargins();
  // addTab puts a page inside the tab widget's internal stack, so the tab widget is two parents
  // up. Before addTab this chain does not exist, and the call would fail.
  const auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
  // Adds up all that lies between the box and the tab control's outer edge: the group's minimum
  // height, the page's top and bottom margins (3 + 3 once tightened), the tab bar, and the frame
  // above and below.
  return group->minimumSizeHint().height() + around.top() + around.bottom() + tabs->tabBar()->sizeHint().height() +
         2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
}

// Not a tab stop: reached by the mouse only.
QSlider* trackBar(const char* name, int value, QSlider::TickPosition ticks) {
  auto* slider = named<QSlider>(name, Qt::Horizontal);
  // The range comes before the value because setValue clamps to the current range; a slider starts
  // out with 0 to 99.
  slider->setRange(0, 200);
  slider->setValue(value);
  slider->setTickPosition(ticks);
  slider->setFocusPolicy(Qt::ClickFocus);
  return slider;
}

// Limits what is typed, not what the program writes: the prompts are longer
// than the limit (a maximum length would cut them).
void limitTyping(QLineEdit* box, int characters) {
  // For 10 characters the pattern becomes ".{0,10}", which also accepts an empty box. The box is
  // the validator's parent and deletes it.
  box->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral(".{0,%1}").arg(characters)), box));
}

QProgressBar* progressBar(const char* name, int height) {
  auto* bar = named<QProgressBar>(name);
  bar->setFixedHeight(height);
  // Hidden explicitly, so showing the window does not bring the bar up; it appears only when code
  // shows it.
  bar->setVisible(false);
  return bar;
}

}  // namespace

// Creates the controls that the other Form1 methods reach through members. connectNetworkPanel in
// particular uses modeArray, the group buttons and modeSlider, so it must run after this. Inside,
// the order counts too: pages are built, then added, then tightened, and only then measured.
void Form1::buildLayout() {
  setWindowTitle(QStringLiteral("Corvane"));
  setFont(windowFont(8.25));
  setWindowIcon(QIcon(drawMoleculePicture(QSize(64, 64), false)));
  resize(1590, 638);
  buildMenus();

  tabControl1 = named<QTabWidget>("tabControl1");
  // Page controls that set no font of their own, such as the check boxes, inherit this one instead
  // of the window's 8.25 points.
  tabControl1->setFont(windowFont(9.75));
  tabControl1->addTab(buildInformationPage(), QStringLiteral("Information"));
  tabControl1->addTab(buildColouringPage(), QStringLiteral("Colouring"));
  tabControl1->addTab(buildNetworkPage(), QStringLiteral("ENM Options"));
  tabControl1->addTab(buildForcePage(), QStringLiteral("Force Properties"));
  tabControl1->setCurrentIndex(0);
  // Must come before the height is computed, since the margins set here are part of the sum.
  for (int page = 0; page < tabControl1->count(); ++page) tighten(tabControl1->widget(page));
  // If the text needed 210 pixels, the tabs would be 210 high; if it needed 160, they would stay
  // at 182. Only the "ENM Options" copy of the information box is measured, and the one height
  // serves all four pages.
  tabControl1->setFixedHeight(std::max(kTabHeight, heightForWholeText(realTimeForceBox2)));
  scaleProgressBar = progressBar("scaleProgressBar", 30);
  XRKcalcProgBar = progressBar("XRKcalcProgBar", 23);

  // The view takes the room above the docked bars; hidden bars take none.
  auto* central = named<QWidget>("centralWidget");
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The stretch takes all spare height, which pushes the bars added after it to the bottom edge.
  // Added last, it would leave them at the top.
  column->addStretch(1);
  column->addWidget(XRKcalcProgBar);
  column->addWidget(tabControl1);
  column->addWidget(scaleProgressBar);
  setCentralWidget(central);

  // Built after the central widget is in place: a later child of the window is stacked above its
  // earlier siblings.
  buildWelcomePanel();
  timer1 = named<QTimer>("timer1", this);
  // In milliseconds, so at most about 100 ticks a second. The timer is set up here but not
  // started.
  timer1->setInterval(10);
  connect(timer1, &QTimer::timeout, this, &Form1::timer1_Tick);
  colorDialog1 = named<QColorDialog>("colorDialog1", this);
}

// Entries appear in the order they are added, not the order they are created. Each action gets its
// handler in the connect calls at the end, so a new entry needs three steps: create, add, connect.
void Form1::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("menuStrip1"));
  bar->setFont(windowFont(9.0));

  fileToolStripMenuItem = bar->addMenu(QStringLiteral("&File"));
  fileToolStripMenuItem->setObjectName(QStringLiteral("fileToolStripMenuItem"));
  openToolStripMenuItem = namedAction("openToolStripMenuItem", QStringLiteral("&Open"), this);
  openToolStripMenuItem->setIcon(QIcon(drawMoleculePicture(QSize(32, 32), false)));
  openToolStripMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  advancedOptionsToolStripMenuItem =
      namedAction("advancedOptionsToolStripMenuItem", QStringLiteral("Advanced Options"), this);
  // addMenu(QMenu*) does not take ownership of a menu made elsewhere, so the window is given as
  // its parent.
  sessionOptionsToolStripMenuItem = new QMenu(QStringLiteral("Session Options"), this);
  sessionOptionsToolStripMenuItem->setObjectName(QStringLiteral("sessionOptionsToolStripMenuItem"));
  openSessionToolStripMenuItem = namedAction("openSessionToolStripMenuItem", QStringLiteral("Open &Session"), this);
  saveSessionToolStripMenuItem = namedAction("saveSessionToolStripMenuItem", QStringLiteral("Save &Session"), this);
  // Connected below like the rest, but a disabled action is never triggered, so its handler stays
  // quiet until something enables the entry.
  saveSessionToolStripMenuItem->setEnabled(false);
  saveAsToolStripMenuItem = namedAction("saveAsToolStripMenuItem", QStringLiteral("Save &As"), this);
  exitToolStripMenuItem = namedAction("exitToolStripMenuItem", QStringLiteral("E&xit"), this);
  fileToolStripMenuItem->addAction(openToolStripMenuItem);
  fileToolStripMenuItem->addAction(advancedOptionsToolStripMenuItem);
  fileToolStripMenuItem->addMenu(sessionOptionsToolStripMenuItem);
  sessionOptionsToolStripMenuItem->addAction(openSessionToolStripMenuItem);
  sessionOptionsToolStripMenuItem->addAction(saveSessionToolStripMenuItem);
  fileToolStripMenuItem->addAction(saveAsToolStripMenuItem);
  fileToolStripMenuItem->addAction(exitToolStripMenuItem);

  helpToolStripMenuItem = bar->addMenu(QStringLiteral("&Help"));
  helpToolStripMenuItem->setObjectName(QStringLiteral("helpToolStripMenuItem"));
  contentsToolStripMenuItem = namedAction("contentsToolStripMenuItem", QStringLiteral("&Contents"), this);
  indexToolStripMenuItem = namedAction("indexToolStripMenuItem", QStringLiteral("&Index"), this);
  searchToolStripMenuItem = namedAction("searchToolStripMenuItem", QStringLiteral("&Search"), this);
  aboutToolStripMenuItem = namedAction("aboutToolStripMenuItem", QStringLiteral("&About..."), this);
  viewTutorialToolStripMenuItem =
      namedAction("viewTutorialToolStripMenuItem", QStringLiteral("View Tutorial..."), this);
  helpToolStripMenuItem->addAction(contentsToolStripMenuItem);
  helpToolStripMenuItem->addAction(indexToolStripMenuItem);
  helpToolStripMenuItem->addAction(searchToolStripMenuItem);
  // A separator is itself an action, owned by the menu. It needs no handler.
  toolStripSeparator5 = helpToolStripMenuItem->addSeparator();
  toolStripSeparator5->setObjectName(QStringLiteral("toolStripSeparator5"));
  helpToolStripMenuItem->addAction(aboutToolStripMenuItem);
  helpToolStripMenuItem->addAction(viewTutorialToolStripMenuItem);

  connect(openToolStripMenuItem, &QAction::triggered, this, &Form1::openFile);
  connect(openSessionToolStripMenuItem, &QAction::triggered, this, &Form1::openSessionToolStripMenuItem_Click);
  connect(saveSessionToolStripMenuItem, &QAction::triggered, this, &Form1::saveSessionToolStripMenuItem_Click);
  connect(saveAsToolStripMenuItem, &QAction::triggered, this, &Form1::saveAsToolStripMenuItem_Click);
  connect(advancedOptionsToolStripMenuItem, &QAction::triggered, this,
          &Form1::advancedOptionsToolStripMenuItem_Click);
  connect(exitToolStripMenuItem, &QAction::triggered, this, &Form1::exitToolStripMenuItem_Click);
  connect(contentsToolStripMenuItem, &QAction::triggered, this, &Form1::contentsToolStripMenuItem_Click);
  connect(indexToolStripMenuItem, &QAction::triggered, this, &Form1::indexToolStripMenuItem_Click);
  connect(searchToolStripMenuItem, &QAction::triggered, this, &Form1::searchToolStripMenuItem_Click);
  connect(aboutToolStripMenuItem, &QAction::triggered, this, &Form1::aboutToolStripMenuItem_Click);
  connect(viewTutorialToolStripMenuItem, &QAction::triggered, this, &Form1::viewTutorialToolStripMenuItem_Click);
}

QWidget* Form1::buildInformationPage() {
  mainTab = dimGreyPage("mainTab");
  auto* row = new QHBoxLayout(mainTab);
  infoText = named<QLabel>("infoText");
  infoText->setFont(windowFont(9.75));
  row->addWidget(infoText);
  // Keeps the label at the left edge at its own width.
  row->addStretch(1);
  return mainTab;
}

QWidget* Form1::buildColouringPage() {
  viewingTab = dimGreyPage("viewingTab");
  // Not stored: the constructor installs it on the page, and group() finds it there through
  // page->layout().
  new QHBoxLayout(viewingTab);

  QGroupBox* search = group("Select Residue Highlight", viewingTab);
  auto* grid = new QGridLayout(search);
  resStringText = named<QLineEdit>("resStringText", QStringLiteral("Enter Residue ID"));
  // The prompt "Enter Residue ID" has 16 characters and so exceeds this limit of 10, as "Enter
  // Chain ID" exceeds the limit of 1 below.
  limitTyping(resStringText, 10);
  chainIDBox = named<QLineEdit>("chainIDBox", QStringLiteral("Enter Chain ID"));
  limitTyping(chainIDBox, 1);
  resultsString = named<QLineEdit>("resultsString");
  resultsString->setReadOnly(true);
  removeAll = button("removeAll", "Remove All");
  performSearch = button("performSearch", "Add Residue");
  removeRes = button("removeRes", "Remove Residue");
  colourChains = toggle("colourChains", QStringLiteral("Colour Chains"), true);
  chainbowToggle = toggle("chainbowToggle", QStringLiteral("Chainbow"), true);
  grid->addWidget(resStringText, 0, 0);
  grid->addWidget(chainIDBox, 0, 1);
  grid->addWidget(resultsString, 0, 2);
  grid->addWidget(removeAll, 1, 0);
  grid->addWidget(performSearch, 1, 1);
  grid->addWidget(removeRes, 1, 2);
  grid->addWidget(colourChains, 2, 0);
  grid->addWidget(chainbowToggle, 2, 1);

  QGroupBox* highlighted = group("Highlighted Residues", viewingTab);
  residueListBox = panelText("residueListBox");
  residueListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  (new QVBoxLayout(highlighted))->addWidget(residueListBox);
  // Takes up the remaining width so that the groups stay together on the left. The layout owns the
  // item.
  viewingTab->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
  return viewingTab;
}

QWidget* Form1::buildNetworkPage() {
  elasticNetworkTab = dimGreyPage("elasticNetworkTab");
  new QHBoxLayout(elasticNetworkTab);

  QGroupBox* options = group("Elastic Network Options", elasticNetworkTab);
  auto* optionColumn = new QVBoxLayout(options);
  showXRKBBCheckBox = checkBox("showXRKBBCheckBox", "Show Springs", false, false);
  showSelectedAtoms = checkBox("showSelectedAtoms", "Show Selected Atoms", true, false);
  // Going by its text, ticked means that the spheres are shown, in spite of the member's name.
  hideSpheres = checkBox("hideSpheres", "Show Spheres", true, false);
  // checkBox1_CheckedChanged passes this box's ticked state to the view's toggleWorkspace.
  hapticsTranslate = checkBox("hapticsTranslate", "Auto Scroll Mode, F2", false, true);
  hapticsOnOff = checkBox("hapticsOnOff", "Force Feedback, CTRL", false, true);
  showForces = checkBox("showForces", "Show Forces", true, false);
  for (QWidget* w : {static_cast<QWidget*>(showXRKBBCheckBox), static_cast<QWidget*>(showSelectedAtoms),
                     static_cast<QWidget*>(hideSpheres), static_cast<QWidget*>(hapticsTranslate),
                     static_cast<QWidget*>(hapticsOnOff), static_cast<QWidget*>(showForces)})
    optionColumn->addWidget(w);

  QGroupBox* controls = group("Elastic Network Controls", elasticNetworkTab);
  auto* controlColumn = new QVBoxLayout(controls);
  saveForces = toggle("saveForces", QStringLiteral("Save Forces"), false);
  // The only control of this group that is usable from the start; the other three begin disabled.
  resetXRKTransform = button("resetXRKTransform", "Reset All Transformations");
  undoSelection = button("undoSelection", "Undo Last Force Application", false);
  resetSimulation = button("resetSimulation", "Clear All Forces", false);
  for (QWidget* w : {static_cast<QWidget*>(saveForces), static_cast<QWidget*>(resetXRKTransform),
                     static_cast<QWidget*>(undoSelection), static_cast<QWidget*>(resetSimulation)})
    controlColumn->addWidget(w);

  // Two rows of ten boxes, each after its group button; the slider under
  // both rows and the maximum button to their right.
  QGroupBox* modes = group("Select Modes", elasticNetworkTab);
  auto* grid = new QGridLayout(modes);
  // setSpacing sets both directions, so the horizontal value must follow it. In the other order
  // the columns would be 2 pixels apart as well.
  grid->setSpacing(2);
  grid->setHorizontalSpacing(1);
  currentModesSelectedLabel = named<QLabel>("currentModesSelectedLabel", QStringLiteral("Amount of Modes Selected:  1"));
  flucPercLabel = named<QLabel>("flucPercLabel", QStringLiteral("Fluctation Percentage: "));
  // The grid has twelve columns: 0 for the group buttons, 1 to 10 for the boxes, 11 for the
  // maximum button. Each label spans six of them.
  grid->addWidget(currentModesSelectedLabel, 0, 0, 1, 6);
  grid->addWidget(flucPercLabel, 0, 6, 1, 6);
  modes1_10 = button("modes1_10", "Modes 01-10:", false);
  modes11_20 = button("modes11_20", "Modes 11-20:", false);
  grid->addWidget(modes1_10, 1, 0);
  grid->addWidget(modes11_20, 2, 0);
  // The count must match modeArray and kModeBoxes in the network panel, which loops over the same
  // boxes.
  for (int i = 0; i < 20; ++i) {
    // Object names and captions count from 1, array indices from 0: modeArray[0] is "selectMode1".
    // modeBoxUsable makes the same step when it looks for box + 1 among the loaded modes.
    const QByteArray name = "selectMode" + QByteArray::number(i + 1);
    modeArray[i] = toggle(name.constData(), QString::number(i + 1), false);
    modeArray[i]->setFixedWidth(kModeBoxWidth);
    // Row 0 holds the labels and column 0 the group buttons, hence the offsets of 1. Index 9 lands
    // in row 1, column 10; index 10 in row 2, column 1; index 19 in row 2, column 10.
    grid->addWidget(modeArray[i], 1 + i / 10, 1 + i % 10);
  }
  uncheckAllModes = button("uncheckAllModes", "Select Maximum Modes", false);
  // The same background that showAsActive gives an active control, so this button looks selected
  // before highlightSelectionMode has run.
  paint(uncheckAllModes, kLightSlateGrey, Qt::black);
  grid->addWidget(uncheckAllModes, 1, 11, 2, 1);
  // Starts at 1, in line with the "1" in the label above. The range of trackBar still lets the
  // user go down to 0.
  modeSlider = trackBar("modeSlider", 1, QSlider::TicksBothSides);
  grid->addWidget(modeSlider, 3, 1, 1, 10);

  QGroupBox* current = group("Current Information", elasticNetworkTab);
  realTimeForceBox2 = panelText("realTimeForceBox2");
  fitPanelToText(realTimeForceBox2);
  (new QVBoxLayout(current))->addWidget(realTimeForceBox2);
  return elasticNetworkTab;
}

QWidget* Form1::buildForcePage() {
  XRK_InfoTab = dimGreyPage("XRK_InfoTab");
  new QHBoxLayout(XRK_InfoTab);

  QGroupBox* current = group("Current Information", XRK_InfoTab);
  // Counterpart of realTimeForceBox2 on the "ENM Options" page, under the same group title. It is
  // a separate widget, so text set in one does not show up in the other.
  realTimeForceBox = panelText("realTimeForceBox");
  fitPanelToText(realTimeForceBox);
  (new QVBoxLayout(current))->addWidget(realTimeForceBox);

  QGroupBox* applied = group("Applied Forces", XRK_InfoTab);
  appliedForcesTextBox = panelText("appliedForcesTextBox");
  (new QVBoxLayout(applied))->addWidget(appliedForcesTextBox);

  // "haptic" sits over the blanks after "S" and reads as its subscript.
  QGroupBox* slider = group("Force Feedback Slider", XRK_InfoTab);
  auto* column = new QVBoxLayout(slider);
  dispCurrentForceLbl = named<QLabel>("dispCurrentForceLbl", QStringLiteral("Haptic Scaling Factor (S         ):  1.0"));
  // A child of the label but in no layout, so it moves along with the label and has to be placed
  // by hand.
  label3 = named<QLabel>("label3", QStringLiteral("haptic"), dispCurrentForceLbl);
  label3->setFont(windowFont(6.75));
  const QFontMetrics metrics(dispCurrentForceLbl->font());
  // The x position is the width of the text up to and including "S", the y position half the
  // font's ascent, so an ascent of 12 gives 6. It is computed once: code that rewrites the label
  // must keep this beginning and the blanks after it.
  label3->move(metrics.horizontalAdvance(QStringLiteral("Haptic Scaling Factor (S")), metrics.ascent() / 2);
  forceMagSlider = trackBar("forceMagSlider", 10, QSlider::TicksBelow);
  column->addWidget(dispCurrentForceLbl);
  column->addWidget(forceMagSlider);
  XRK_InfoTab->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
  return XRK_InfoTab;
}

// A native window of its own, so that it can stand above the view's native
// window, which would otherwise draw over it.
void Form1::buildWelcomePanel() {
  // Child of the window but part of no layout, so it floats over the content, and resizing the
  // window neither moves nor stretches it.
  tutorialWindow = named<QGroupBox>("tutorialWindow", QStringLiteral("Welcome to Corvane ENM (Mouse)"), this);
  tutorialWindow->setAttribute(Qt::WA_NativeWindow);
  tutorialWindow->resize(783, 486);
  tutorialWindow->setFont(windowFont(10.0));
  paint(tutorialWindow, kDimGrey, Qt::white);
  auto* column = new QVBoxLayout(tutorialWindow);
  pictureBox1 = named<QLabel>("pictureBox1");
  pictureBox1->setPixmap(drawMoleculePicture(QSize(740, 330), true));
  pictureBox1->setAlignment(Qt::AlignCenter);
  showOnLoadCheckBox = named<QCheckBox>("showOnLoadCheckBox", QStringLiteral("Do not show this message at startup"));
  viewTutorial = button("viewTutorial", "View Tutorial (Recomended for first time users)");
  skipTutorial = button("skipTutorial", "Continue to Open a File");
  // The stretch factor gives spare height to the picture, while the check box and buttons keep
  // theirs.
  column->addWidget(pictureBox1, 1);
  column->addWidget(showOnLoadCheckBox);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(viewTutorial);
  buttons->addWidget(skipTutorial);
  // The button row is created without a parent; this call makes the column its owner.
  column->addLayout(buttons);
  // Without this the panel would appear together with the window. It stays hidden until code shows
  // it.
  tutorialWindow->setVisible(false);
  connect(viewTutorial, &QPushButton::clicked, this, &Form1::viewTutorial_Click);
  connect(skipTutorial, &QPushButton::clicked, this, &Form1::skipTutorial_Click);
}

}  // namespace QZR
