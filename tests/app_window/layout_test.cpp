// What the main window is made of when it opens: menus with their texts,
// shortcuts and states, the tab pages, and the controls' initial states.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include "app/dialogs/help_class.h"
#include "app/dialogs/help_viewer.h"
#include "modal_driver.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Checks the main window's starting state against tables of expected values, finding most menu
// items and buttons by object name and the rest through the window's members. Each test builds its
// own window with makeWindow(), and most never show it, since texts and flags can be read without
// it; only the typing test has to wait until the window is exposed. The later tests trigger menu
// items and look at what opens. Dialogs that block need their answer registered before the item is
// triggered.
struct MenuItem {
  const char* name;
  const char* text;
  const char* shortcut;
  bool enabled;
};

TEST_F(WindowTest, MenuItemsHaveTheirTextsShortcutsAndStates) {
  makeWindow();
  const MenuItem items[] = {
      {"openToolStripMenuItem", "&Open", "Ctrl+O", true},
      {"advancedOptionsToolStripMenuItem", "Advanced Options", "", true},
      {"openSessionToolStripMenuItem", "Open &Session", "", true},
      {"saveSessionToolStripMenuItem", "Save &Session", "", false},
      {"saveAsToolStripMenuItem", "Save &As", "", true},
      {"exitToolStripMenuItem", "E&xit", "", true},
      {"contentsToolStripMenuItem", "&Contents", "", true},
      {"indexToolStripMenuItem", "&Index", "", true},
      {"searchToolStripMenuItem", "&Search", "", true},
      {"aboutToolStripMenuItem", "&About...", "", true},
      {"viewTutorialToolStripMenuItem", "View Tutorial...", "", true},
  };
  // The lookup goes by object name, so renaming an action in the window breaks it here; the
  // assertion stops before a null action is used. Shortcuts are compared in Qt's portable text
  // form, where an action without one gives an empty string. Save Session is the one item in the
  // table that starts disabled.
  for (const MenuItem& item : items) {
    SCOPED_TRACE(item.name);
    auto* action = window->findChild<QAction*>(QString::fromLatin1(item.name));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QString::fromLatin1(item.text));
    EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(item.shortcut));
    EXPECT_EQ(action->isEnabled(), item.enabled);
  }
  EXPECT_FALSE(window->openToolStripMenuItem->icon().isNull());
}

// Compares whole lists, so an added, missing or moved item fails. A submenu appears in its parent
// under its title, as "Session Options" does in the File menu, and a separator is written as "-"
// to fix its place too.
TEST_F(WindowTest, MenusStandInTheirOrder) {
  makeWindow();
  const QList<QAction*> bar = window->menuBar()->actions();
  ASSERT_EQ(bar.size(), 2);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("&File"));
  EXPECT_EQ(bar[1]->text(), QStringLiteral("&Help"));
  QStringList file, session, help;
  for (QAction* a : window->fileToolStripMenuItem->actions()) file << a->text();
  for (QAction* a : window->sessionOptionsToolStripMenuItem->actions()) session << a->text();
  for (QAction* a : window->helpToolStripMenuItem->actions()) help << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(file, (QStringList{"&Open", "Advanced Options", "Session Options", "Save &As", "E&xit"}));
  EXPECT_EQ(session, (QStringList{"Open &Session", "Save &Session"}));
  EXPECT_EQ(help, (QStringList{"&Contents", "&Index", "&Search", "-", "&About...", "View Tutorial..."}));
}

// The pages "Colouring", "ENM Options" and "Force Properties" can be
// selected from the start; only their controls do not react.
TEST_F(WindowTest, ThreePagesStartWithTheirControlsOffButCanBeSelected) {
  // Two separate switches are involved: isTabEnabled() says whether a tab can be selected, and
  // isEnabled() on its page says whether the controls there react. All four tabs are selectable,
  // but only page 0 reacts, so index 2 can be opened while its controls are still off.
  makeWindow();
  QTabWidget* tabs = window->tabControl1;
  ASSERT_EQ(tabs->count(), 4);
  const QStringList texts = {"Information", "Colouring", "ENM Options", "Force Properties"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->tabText(i), texts[i]);
    EXPECT_TRUE(tabs->isTabEnabled(i));
    EXPECT_EQ(tabs->widget(i)->isEnabled(), i == 0) << texts[i].toStdString();
  }
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(tabs->height(), 182);
  tabs->setCurrentIndex(2);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_FALSE(window->hapticsOnOff->isEnabled()) << "enabled itself, off with its page";

  // Enabling a page reaches only the controls that were not switched off on their own. The force
  // feedback box comes on with it, while the springs box needs its own setEnabled(true) as well.
  window->setPageEnabled(window->elasticNetworkTab, true);
  EXPECT_TRUE(window->hapticsOnOff->isEnabled());
  EXPECT_FALSE(window->showXRKBBCheckBox->isEnabled()) << "a control off by itself stays off";
}

// One row for each button. The last field is the control's own switch, kept apart from what its
// page does to it: the force feedback box has true here although isEnabled() is false while its
// page is off.
struct ControlState {
  const char* name;
  const char* text;
  bool checked;
  bool enabledItself;
};

TEST_F(WindowTest, ControlsStartWithTheirTextsAndStates) {
  makeWindow();
  const ControlState controls[] = {
      {"showXRKBBCheckBox", "Show Springs", false, false},
      {"showSelectedAtoms", "Show Selected Atoms", true, false},
      {"hideSpheres", "Show Spheres", true, false},
      {"hapticsTranslate", "Auto Scroll Mode, F2", false, true},
      {"hapticsOnOff", "Force Feedback, CTRL", false, true},
      {"showForces", "Show Forces", true, false},
      {"saveForces", "Save Forces", false, false},
      {"resetXRKTransform", "Reset All Transformations", false, true},
      {"undoSelection", "Undo Last Force Application", false, false},
      {"resetSimulation", "Clear All Forces", false, false},
      {"modes1_10", "Modes 01-10:", false, false},
      {"modes11_20", "Modes 11-20:", false, false},
      {"uncheckAllModes", "Select Maximum Modes", false, false},
      {"removeAll", "Remove All", false, true},
      {"performSearch", "Add Residue", false, true},
      {"removeRes", "Remove Residue", false, true},
      {"colourChains", "Colour Chains", false, true},
      {"chainbowToggle", "Chainbow", false, true},
      {"showOnLoadCheckBox", "Do not show this message at startup", false, true},
      {"viewTutorial", "View Tutorial (Recomended for first time users)", false, true},
      {"skipTutorial", "Continue to Open a File", false, true},
  };
  for (const ControlState& c : controls) {
    SCOPED_TRACE(c.name);
    // QAbstractButton is the base of both check boxes and push buttons, so one table can serve the
    // two kinds.
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(c.name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString::fromLatin1(c.text));
    EXPECT_EQ(button->isChecked(), c.checked);
    // Qt sets WA_ForceDisabled only when a widget itself is disabled, not when it merely follows a
    // disabled parent. isEnabled() would mix the two and report false for everything on the three
    // pages that start off.
    EXPECT_EQ(!button->testAttribute(Qt::WA_ForceDisabled), c.enabledItself);
  }
  // The array counts from 0 and the names and captions from 1, so modeArray[0] is selectMode1 with
  // the caption "1". All twenty start switched off by themselves, so enabling the page alone does
  // not make them clickable.
  for (int i = 0; i < 20; ++i) {
    QPushButton* box = window->modeArray[i];
    EXPECT_EQ(box->objectName(), QStringLiteral("selectMode%1").arg(i + 1));
    EXPECT_EQ(box->text(), QString::number(i + 1));
    EXPECT_TRUE(box->isCheckable());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->testAttribute(Qt::WA_ForceDisabled));
  }
  // Asked separately because the table cannot show it: a plain push button also reports
  // isChecked() as false.
  EXPECT_TRUE(window->colourChains->isCheckable());
  EXPECT_TRUE(window->saveForces->isCheckable());
}

// Slider values and label texts have to agree from the start: the mode slider stands at 1 and its
// label says 1, and the force slider stands at 10, which its label shows as 1.0 because a slider
// step is a tenth.
TEST_F(WindowTest, SlidersLabelsAndPanelsStartAsLaidOut) {
  makeWindow();
  EXPECT_EQ(window->modeSlider->minimum(), 0);
  EXPECT_EQ(window->modeSlider->maximum(), 200);
  EXPECT_EQ(window->modeSlider->value(), 1);
  EXPECT_EQ(window->modeSlider->tickPosition(), QSlider::TicksBothSides);
  EXPECT_EQ(window->forceMagSlider->maximum(), 200);
  EXPECT_EQ(window->forceMagSlider->value(), 10);
  // Tests the one bit for reaching a slider with the Tab key; whether a click may give it the
  // focus is left open.
  for (QSlider* slider : {window->modeSlider, window->forceMagSlider})
    EXPECT_FALSE(slider->focusPolicy() & Qt::TabFocus) << "not a tab stop";
  EXPECT_EQ(window->currentModesSelectedLabel->text(), QStringLiteral("Amount of Modes Selected:  1"));
  EXPECT_EQ(window->flucPercLabel->text(), QStringLiteral("Fluctation Percentage: "));
  EXPECT_EQ(window->dispCurrentForceLbl->text(), QStringLiteral("Haptic Scaling Factor (S         ):  1.0"));
  EXPECT_EQ(window->label3->text(), QStringLiteral("haptic"));
  EXPECT_EQ(window->infoText->text(),
            QStringLiteral("To start please open a PDB file using the file menu.\n\n\n\n"
                           "For more information please check the help pages."));
  const QString current =
      QStringLiteral("Contacted Residue:\nForce Applied: \nScaling Factor (S): \nFluctuation Percentage:");
  EXPECT_EQ(window->realTimeForceBox->toPlainText(), current);
  EXPECT_EQ(window->realTimeForceBox2->toPlainText(), current);
  EXPECT_TRUE(window->appliedForcesTextBox->toPlainText().isEmpty());
  EXPECT_EQ(window->resStringText->text(), QStringLiteral("Enter Residue ID"));
  EXPECT_EQ(window->chainIDBox->text(), QStringLiteral("Enter Chain ID"));
  EXPECT_TRUE(window->scaleProgressBar->isHidden());
  EXPECT_TRUE(window->XRKcalcProgBar->isHidden());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Corvane"));
  EXPECT_EQ(window->MultiOpenFileDialog->windowTitle(), QStringLiteral("Select the PDB files for the desired modes"));
  EXPECT_EQ(window->loadMode, 4);
  EXPECT_EQ(window->simMode, 2);
  EXPECT_TRUE(window->introState);
  EXPECT_TRUE(window->OpenGLLoad);
}

// The limits hold for typing only; the longer prompts stay whole.
TEST_F(WindowTest, SearchBoxesLimitWhatIsTyped) {
  // The page starts disabled and would refuse typing, so it is enabled before the window is shown.
  // Sixteen letters go into each box, of which 10 and 1 may remain.
  makeWindow();
  window->setPageEnabled(window->viewingTab, true);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  for (auto [box, limit] : {std::pair{window->resStringText, 10}, std::pair{window->chainIDBox, 1}}) {
    testqt::retype(box, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(box->text().size(), limit);
  }
  // This prompt has 16 characters and must survive in a box that takes 10 typed ones. QLineEdit's
  // own maximum length would cut text set by the program as well, so the limit cannot be swapped
  // for setMaxLength().
  window->resStringText->setText(QStringLiteral("Enter Residue ID"));
  EXPECT_EQ(window->resStringText->text(), QStringLiteral("Enter Residue ID"));
}

// The viewer does not belong to the window's layout but opens as a window of its own, and each
// item moves that viewer to a page.
TEST_F(WindowTest, HelpItemsOpenTheHelpWindowAtIndexAndContents) {
  makeWindow();
  window->indexToolStripMenuItem->trigger();
  ASSERT_NE(window->myHelpForm->viewer(), nullptr);
  EXPECT_EQ(window->myHelpForm->viewer()->currentPage(), QStringLiteral("index.html"));
  EXPECT_TRUE(window->myHelpForm->viewer()->isWindow());
  window->contentsToolStripMenuItem->trigger();
  EXPECT_EQ(window->myHelpForm->viewer()->currentPage(), QStringLiteral("contents.html"));
  // Goes back to the index first. Otherwise contents.html would still be showing from the step
  // before, and the check on Search would pass even if Search did nothing.
  window->indexToolStripMenuItem->trigger();
  window->searchToolStripMenuItem->trigger();
  EXPECT_EQ(window->myHelpForm->viewer()->currentPage(), QStringLiteral("contents.html"))
      << "Search does what Contents does";
  window->myHelpForm->viewer()->close();
}

// A modal dialog keeps trigger() from returning until it closes. The callback is therefore
// registered beforehand, and it must close the dialog or the test would hang. It records whether
// the modal widget is the expected member of the window, and the flag is checked after trigger()
// returns.
TEST_F(WindowTest, AboutAndAdvancedOptionsOpenModally) {
  makeWindow();
  bool aboutShown = false;
  testqt::whenModalShown([&](QWidget* modal) {
    aboutShown = modal == &window->aboutBox;
    window->aboutBox.accept();
  });
  window->aboutToolStripMenuItem->trigger();
  EXPECT_TRUE(aboutShown);

  bool optionsShown = false;
  testqt::whenModalShown([&](QWidget* modal) {
    optionsShown = modal == &window->myAdvOptions;
    // Goes through the dialog's own button, found by object name, so this also proves that the
    // button ends the dialog.
    modal->findChild<QPushButton*>(QStringLiteral("close"))->click();
  });
  window->advancedOptionsToolStripMenuItem->trigger();
  EXPECT_TRUE(optionsShown);
  EXPECT_FALSE(window->view().getStereoSupport()) << "Xvfb has no stereo visual";
}

}  // namespace
}  // namespace windowtest
