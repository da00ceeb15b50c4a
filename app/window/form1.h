#pragma once
// The main window: it lives for the whole run, owns the 3D view and the
// long-lived dialogs, and draws a frame on every tick of its 10 ms timer.
// Controls are members under the names the rest of the window uses; the
// layout is built in form1_layout.cpp.
#include <QFileDialog>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/about.h"
#include "app/dialogs/advanced_options.h"
#include "app/dialogs/corvane_load_box.h"
#include "app/dialogs/data_mode.h"
#include "app/dialogs/data_ops.h"
#include "app/window/event_hook.h"

class Atom;
class ElasticNetworkModel;
class QAction;
class QCheckBox;
class QColorDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;
class QTextEdit;

namespace OpenGLForm {
class COpenGL;
}
namespace ui {
class Progress;
}

namespace QZR {

class HelpClass;
class QtProgress;
struct SessionRecord;
class TutorialPopUp;
class ViewStereoControls;
enum class TutorialStep;

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  Form1();
  ~Form1() override;

  OpenGLForm::COpenGL& view() { return *OpenGL; }

  // the open workflow, also started from the welcome panel
  void openFile();

  // menu and welcome panel handlers
  void exitToolStripMenuItem_Click();
  void viewTutorialToolStripMenuItem_Click();
  void advancedOptionsToolStripMenuItem_Click();
  void aboutToolStripMenuItem_Click();
  void contentsToolStripMenuItem_Click();
  void indexToolStripMenuItem_Click();
  void searchToolStripMenuItem_Click();
  void skipTutorial_Click();
  void viewTutorial_Click();
  void timer1_Tick();

  // session files and the C-alpha export (form1_session*.cpp)
  void saveSessionToolStripMenuItem_Click();
  void openSessionToolStripMenuItem_Click();
  void saveAsToolStripMenuItem_Click();

  // the open workflow (form1_open*.cpp)
  // The network set-up for the current loadMode, also the session reader's;
  // true when the modes are ready and the scheduler runs.
  bool setupXRK();
  static void getSignMantissaExponent(float value, int& sign, int& mantissa, int& exponent);
  // S split into finalM * 10^N for the panels.
  void setDisplayedScale(double S);

  // The pages "Colouring", "ENM Options" and "Force Properties": a page
  // that is off can still be selected, but its controls do not react.
  void setPageEnabled(QWidget* page, bool enabled);

  // ---- keys, mouse, wheel and resize (form1_keys*.cpp)
  void Form1_KeyDown(const QKeyEvent& event);
  void Form1_KeyUp(const QKeyEvent& event);
  void hapticsOnOff_CheckedChanged(bool checked);
  void hapticsTranslate_CheckedChanged(bool checked);
  // operations no control or key is wired to
  void zoomMoleculeIn_Click();
  void zoomMoleculeOut_Click();
  void zoomViewIn_Click();
  void zoomViewOut_Click();
  void checkBox1_CheckedChanged();
  void swapEyes_CheckedChanged();
  void modifyProbeSizeToolStripMenuItem_Click();

  // ---- the elastic network panel: pages "ENM Options" and "Force
  // Properties" (form1_network_panel*.cpp)
  void generatePossibleModalList();
  void modes1_10_Click();
  void modes11_20_Click();
  void uncheckAllModes_Click();
  void uncheckAllTheModes();
  void modeSlider_Enter();
  void modeSlider_MouseDown();
  void modeSlider_Scroll();
  bool checkForCheckedModes() const;
  void calculatePercentageDeformation(int n);
  void forceMagSlider_Scroll();
  void forceMagSlider_MouseUp();
  void saveForces_CheckedChanged(bool checked);
  void undoSelection_Click();
  void resetSimulation_Click();
  void resetXRKTransform_Click();
  void deselectAll_Click();
  void showXRKBBCheckBox_CheckedChanged(bool checked);
  void showSelectedAtoms_CheckedChanged(bool checked);
  void hideSpheres_CheckedChanged(bool checked);
  void showForces_CheckedChanged(bool checked);
  // Box i (0-based) stands for a mode the network has: one of the first
  // min(M, 20), and, for modes from ElNemo files, one of those loaded. Only
  // these boxes may be enabled or ticked.
  bool modeBoxUsable(int box) const;
  // Enables the usable boxes; the others are disabled and unticked.
  void enableUsableModeBoxes();

  // ---- the colouring panel: page "Colouring" (form1_colouring.cpp)
  void performSearch_Click();
  void removeRes_Click();
  void removeAll_Click();
  void colourChains_CheckedChanged(bool checked);
  void chainbowToggle_CheckedChanged(bool checked);
  // operations no control is wired to
  void colourGroups_Click();
  void chooseColour_Click();
  // Reads the number before the first "-" of the residue box and keeps
  // nothing of it.
  void multiResAddStar();

  // Puts the window back to its start-up look: the three pages off, auto
  // scroll unticked, the view's transformations reset, the start-up text.
  // The model stays and the open commands keep their state. No control is
  // wired to them.
  void closeToolStripMenuItem_Click();
  void performDelete();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildLayout();
  void buildMenus();
  QWidget* buildInformationPage();
  QWidget* buildColouringPage();
  QWidget* buildNetworkPage();
  QWidget* buildForcePage();
  void buildWelcomePanel();
  // The screen less (20, 220), cut to the room above the docked
  // bars of the maximised window.
  QSize viewSize(QSize screen);
  // Hides the panel, when it shows, and rewrites the configuration file
  // from its box; every load starts with it.
  void leaveWelcomePanel();
  void showWelcomePanel();
  // During the tutorial, the stage that describes this step of a load,
  // before the step's dialog; the PDB file question starts in the
  // tutorial's folder.
  void tutorialStep(TutorialStep step);

  // keys, mouse, wheel and resize
  void connectInputHandlers();
  void previewKey(QObject* receiver, QEvent* event);
  void connectViewWindowInput();
  void forwardViewWindowInput(QEvent* event);
  bool isViewArea(QPoint point) const;
  void Form1_MouseDown(Qt::MouseButton button, QPoint point);
  void Form1_MouseMove(QPoint point);
  void Form1_MouseUp(Qt::MouseButton button, QPoint point);
  void Form1_MouseWheel(int delta, Qt::KeyboardModifiers modifiers);
  // A point of the window in the view window's coordinates.
  QPoint inView(QPoint point) const;
  // The load box's instructions for the device in use (or the mouse).
  void showDeviceInstructions();
  void Form1_SizeChanged();

  // the elastic network panel
  void connectNetworkPanel();
  void connectForceControls();
  void selectMode_CheckedChanged();
  void tickModeBoxes(int first, int last);
  void untickAllModeBoxesInactive();
  void highlightSelectionMode();
  void rebuildAppliedForcesUndoForm();

  // the colouring panel
  void connectColouringPanel();
  void putPromptsBack();
  void colourChainsBy(bool checked, QPushButton* other, void (OpenGLForm::COpenGL::*colouring)(),
                      const QString& entry);

  // open workflow steps (form1_open*.cpp)
  // Reads the PDB file and hands the molecule to the view and the device;
  // false, after a message box, when the file gives no network.
  bool loadPdbFile(const QString& path);
  void loadStartSteps(bool deviceInUse);
  void endStep();
  void setOpenCommandsEnabled(bool enabled);
  // The saved .hdv/.ppy pair read and the network set up from it, the
  // device opened on the way; false when the view refused the files or the
  // set-up failed.
  bool loadSavedFiles(const QStringList& chosen);
  // A checked session put into the loaded molecule's controls and network.
  void restoreSession(const SessionRecord& session);
  bool sessionFitsOrIsWanted(const SessionRecord& session, const std::string& sessionPath);
  // A save path chosen in a new save dialog with this caption and filter,
  // or nothing; a name without an extension takes the chosen filter's.
  std::optional<QString> chooseSavePath(const QString& caption, const QString& filter);
  // One existing file through opfdlg, with the filter at its 1-based index.
  std::optional<QString> chooseExistingFile(const QString& filter, int filterIndex);
  // How a source's set-up ended: with the modes ready; without modes (a
  // dialog cancelled, the analysis refused), the molecule staying; or
  // abandoned after a message box, the window ready for another load.
  enum class SetupOutcome { Ready, WithoutModes, Abandoned };
  SetupOutcome setupOwnAnalysis();
  SetupOutcome setupElNemo();
  SetupOutcome setupSavedFiles();
  SetupOutcome setupSortedText();
  // The network's springs and drawing data, then the mode budget, each as a
  // step of its own; false when the load was cancelled.
  bool buildNetwork();
  bool findModeBudget();
  bool anyLoadedModeMoves(const std::vector<int>& loaded) const;
  // Puts the window back as it was before the load, Open enabled.
  void abandonLoad();
  void showStartText();
  // After the budget of originalMaxModes: its texts, the fluctuation, the
  // controls and the usable mode boxes, the progress bar ended, S shown.
  void offerModes(QtProgress& progress);
  // The mode-count, slider and maximum-button texts for M modes.
  void showModeBudget(int M);
  // The display and force controls; the mode boxes follow M on their own.
  void setModeAndForceControlsEnabled(bool enabled);
  void finishProgress();
  // The folder the analysis writes its files to.
  QString chooseResultFolder();
  bool loadRunning = false;

  // long steps of a load on a worker thread (form1_open_worker.cpp)
  // Runs one step while the window keeps drawing; false when the user
  // cancelled the load meanwhile or before. The step always ends.
  bool runLoadStep(const QString& name, const std::function<void(ui::Progress&)>& work);
  void showLoadStatus();
  void hideLoadStatus();
  void cancelLoad_Click();
  bool loadCancelled = false;
  QPushButton* cancelLoad = nullptr;
  QLabel* loadStepLabel = nullptr;
  QProgressBar* loadStepBar = nullptr;

  // frame timer and information panels (form1_timer.cpp)
  void measureFrameRate(std::int64_t startTime);
  void rebuildInformationPanels();
  void rebuildAppliedForces();
  void watchStylusButtons();
  void firstEntryStep();

 public:
  // The Information tab's text before any load.
  static QString startText();

  // long-lived dialogs, made before the controls
  About aboutBox;
  QFileDialog opfdlg;
  AdvancedOptions myAdvOptions;
  DataOps dataOP;
  CorvaneLoadBox loadCorvane;

  // The molecule the PDB reader made, kept for the rest of the run. The view
  // and the device point into it, so it is declared before the view and
  // outlives it.
  std::vector<std::unique_ptr<Atom>> loadedAtoms;
  std::unique_ptr<ElasticNetworkModel> loadedModel;

  // the view and what is made after it
  std::unique_ptr<OpenGLForm::COpenGL> OpenGL;
  std::unique_ptr<ViewStereoControls> stereoControls;
  std::unique_ptr<HelpClass> myHelpForm;
  std::unique_ptr<QFileDialog> MultiOpenFileDialog;
  std::unique_ptr<TutorialPopUp> tutorialWin;
  std::array<QPushButton*, 20> modeArray{};
  float selectedColour[3] = {0.0f, 0.0f, 0.0f};

  // state shared by the window's handlers
  int loadMode = DataModeCancel;
  int simMode = 2;
  float eqForce = 1.0f;
  float Rc = 0.0f;
  int isOmni = 0;
  int originalMaxModes = 0;
  double finalM = 0.0;
  double N = 0.0;
  std::string flucPerc;
  bool renderingXRK = false;
  bool introState = true;
  bool firstEntry = false;
  bool loadedELNEMO = false;
  bool pressed = false;
  bool leftMouse = false, rightMouse = false;
  bool selectingALL = false, deselectingALL = false;
  bool OpenGLLoad = false;
  bool inTutorial = false;

  // menus
  QMenu* fileToolStripMenuItem;
  QAction* openToolStripMenuItem;
  QAction* advancedOptionsToolStripMenuItem;
  QMenu* sessionOptionsToolStripMenuItem;
  QAction* openSessionToolStripMenuItem;
  QAction* saveSessionToolStripMenuItem;
  QAction* saveAsToolStripMenuItem;
  QAction* exitToolStripMenuItem;
  QMenu* helpToolStripMenuItem;
  QAction* contentsToolStripMenuItem;
  QAction* indexToolStripMenuItem;
  QAction* searchToolStripMenuItem;
  QAction* toolStripSeparator5;
  QAction* aboutToolStripMenuItem;
  QAction* viewTutorialToolStripMenuItem;

  // docked bars and tab pages
  QProgressBar* scaleProgressBar;
  QTabWidget* tabControl1;
  QProgressBar* XRKcalcProgBar;
  QWidget* mainTab;
  QWidget* viewingTab;
  QWidget* elasticNetworkTab;
  QWidget* XRK_InfoTab;

  // "Information"
  QLabel* infoText;

  // "Colouring"
  QLineEdit* resStringText;
  QLineEdit* chainIDBox;
  QLineEdit* resultsString;
  QPushButton* removeAll;
  QPushButton* performSearch;
  QPushButton* removeRes;
  QPushButton* colourChains;
  QPushButton* chainbowToggle;
  QTextEdit* residueListBox;

  // "ENM Options"
  QCheckBox* showXRKBBCheckBox;
  QCheckBox* showSelectedAtoms;
  QCheckBox* hideSpheres;
  QCheckBox* hapticsTranslate;
  QCheckBox* hapticsOnOff;
  QCheckBox* showForces;
  QPushButton* saveForces;
  QPushButton* resetXRKTransform;
  QPushButton* undoSelection;
  QPushButton* resetSimulation;
  QLabel* currentModesSelectedLabel;
  QLabel* flucPercLabel;
  QPushButton* modes1_10;
  QPushButton* modes11_20;
  QPushButton* uncheckAllModes;
  QSlider* modeSlider;
  QTextEdit* realTimeForceBox2;

  // "Force Properties"
  QTextEdit* realTimeForceBox;
  QTextEdit* appliedForcesTextBox;
  QLabel* dispCurrentForceLbl;
  QLabel* label3;
  QSlider* forceMagSlider;

  // welcome panel
  QGroupBox* tutorialWindow;
  QLabel* pictureBox1;
  QLabel* mouseHint;  // the welcome panel's line for users without a device
  QCheckBox* showOnLoadCheckBox;
  QPushButton* viewTutorial;
  QPushButton* skipTutorial;

  QTimer* timer1;
  QColorDialog* colorDialog1;

  // performance-counter frequency, read once by the constructor
  static std::int64_t ticksPerSecond;

 private:
  // The window's look at every key before the focused control. Declared
  // last, it ends first, before the view it calls.
  std::unique_ptr<EventHook> keyPreview;
};

}  // namespace QZR
