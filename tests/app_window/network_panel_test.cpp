// The elastic network panel of the real main window, on the tutorial's 1CRN
// network read through the view as a saved-files load reads it.
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <filesystem>

#include "molecule/super_atom.h"
#include "modal_driver.h"
#include "network/model/elastic_network_model.h"
#include "platform/system/paths.h"
#include "platform/ui/progress.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"
#include "view/opengl_form.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

std::string tutorialFile(const char* name) {
  return sys::resourcePath(std::filesystem::path("TutorialFiles") / name).string();
}

// The fixture loads a network by calling the view directly, without File > Open and its dialogs.
// The tests then work the panel's controls and compare three things: what the window shows, what
// the model holds, and how many mode lists went from one to the other.
class NetworkPanelTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(showWindow("0\n"));
    OpenGLForm::COpenGL& view = window->view();
    // The file names come first, since the calls after it work on the files they name. The model
    // pointer is taken only when the setup is done.
    ASSERT_TRUE(view.recieveXRKFileNames({tutorialFile("1CRN.hdv"), tutorialFile("1CRN.ppy")}));
    view.setXRKRenderingDataUp();
    view.setupBinaryXRK();
    view.calcMaxPossibleModes(ui::progress());
    model = view.my_XRK_Model;
    // No Open has run that would enable the pages, so it is done by hand; a click on a control of
    // a disabled page would have no effect.
    window->setPageEnabled(window->elasticNetworkTab, true);
    window->setPageEnabled(window->XRK_InfoTab, true);
    window->tabControl1->setCurrentWidget(window->elasticNetworkTab);
  }

  // M usable modes, from ElNemo files of the given numbers when any.
  void useModes(int m, std::vector<int> elNemo = {}) {
    // The limit is kept both in the model and in the window, so both are set before the boxes are
    // enabled from them. The elNemo numbers are box numbers counted from 1.
    model->totalMaxModes = m;
    model->elNemoModes = std::move(elNemo);
    window->originalMaxModes = m;
    window->enableUsableModeBoxes();
    // These buttons are enabled by hand, so the clicks in the tests reach them.
    for (QPushButton* b : {window->modes1_10, window->modes11_20, window->uncheckAllModes, window->saveForces})
      b->setEnabled(true);
  }
  std::vector<int> enabledBoxes() const {
    std::vector<int> numbers;
    // Box numbers count from 1 while modeArray counts from 0, hence i + 1.
    for (int i = 0; i < 20; ++i)
      if (window->modeArray[i]->isEnabled()) numbers.push_back(i + 1);
    return numbers;
  }
  // Only the first amountSelected entries are the current selection, so no more than those are
  // copied.
  std::vector<int> modeList() const { return std::vector<int>(model->modeArray, model->modeArray + model->amountSelected); }
  // Counts the lists handed to the model by the line each one leaves on the console. The search
  // goes on one character after the last hit, so no hit counts twice.
  int listsSent(const std::string& console) const {
    int n = 0;
    for (auto at = console.find("adding to XRK from pointer"); at != std::string::npos;
         at = console.find("adding to XRK from pointer", at + 1))
      ++n;
    return n;
  }

  // Belongs to the view and is valid only as long as the window is.
  ElasticNetworkModel* model = nullptr;
};

TEST_F(NetworkPanelTest, ModeBoxCases) {
  struct Case {
    const char* name;
    int m;
    std::vector<int> elNemo;
    std::vector<int> tick;  // box numbers clicked; 0 = "Modes 01-10:", -1 = "Modes 11-20:"
    std::vector<int> enabled;
    std::vector<int> list;  // 0-based, as sent
    int lists;
  };
  const std::vector<int> all20 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  const Case cases[] = {
      {"box 3 alone", 30, {}, {3}, all20, {2}, 1},
      {"modes 01-10 in one list", 30, {}, {0}, all20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
      {"modes 11-20 with M = 14", 14, {}, {-1}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {10, 11, 12, 13}, 1},
      {"ElNemo 7-12 give M = 6", 6, {1, 2, 3, 4, 5, 6}, {0}, {1, 2, 3, 4, 5, 6}, {0, 1, 2, 3, 4, 5}, 1},
      {"ElNemo 7 and 9: boxes 1 and 3", 3, {1, 3}, {0}, {1, 3}, {0, 2}, 1},
      {"two boxes, two lists", 30, {}, {5, 2}, all20, {1, 4}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useModes(c.m, c.elNemo);
    // Clears the ticks of the previous case, and does so before the capture starts, so that its
    // own list is not counted.
    window->uncheckAllModes_Click();
    EXPECT_EQ(enabledBoxes(), c.enabled);
    testconsole::capture();
    for (int t : c.tick) {
      // 0 and -1 stand for the two range buttons, and any other number is a box: 3 is
      // modeArray[2].
      QPushButton* b = t == 0 ? window->modes1_10 : t == -1 ? window->modes11_20 : window->modeArray[t - 1];
      QTest::mouseClick(b, Qt::LeftButton);
    }
    const std::string console = testconsole::captured();
    // A range button ticks up to ten boxes but must send one list, while two separate clicks send
    // two.
    EXPECT_EQ(listsSent(console), c.lists);
    // The list is in ascending order whatever the order of the clicks: boxes 5 and then 2 give {1,
    // 4}.
    EXPECT_EQ(modeList(), c.list);
    EXPECT_EQ(model->modeSelectState, SimModeSelected);
    EXPECT_FALSE(model->allModes);
    EXPECT_EQ(window->simMode, SimModeSelected);
    EXPECT_EQ(window->currentModesSelectedLabel->text(),
              QStringLiteral("Amount of Modes Selected:  ") + QString::number(c.list.size()));
    EXPECT_FALSE(model->changingSimMode) << "the handshake is given back";
  }
}

TEST_F(NetworkPanelTest, SelectMaximumUnticksWithoutPerBoxReactionsAndShowsAllTheFluctuation) {
  useModes(30);
  QTest::mouseClick(window->modeArray[1], Qt::LeftButton);
  QTest::mouseClick(window->modeArray[4], Qt::LeftButton);
  // The capture starts after the two ticks, whose lists would otherwise be counted with the
  // button's.
  testconsole::capture();
  QTest::mouseClick(window->uncheckAllModes, Qt::LeftButton);
  EXPECT_EQ(listsSent(testconsole::captured()), 1);
  EXPECT_FALSE(window->checkForCheckedModes());
  EXPECT_TRUE(model->allModes);
  EXPECT_EQ(model->modeSelectState, SimModeMaximum);
  // The label's 100% is expected only of a network that was loaded with its response matrix.
  if (model->loadResult == LoadResultResponseMatrix) {
    EXPECT_EQ(window->flucPercLabel->text(), QStringLiteral("Fluctation Percentage: 100%"));
  }
}

// The mouse down holds the handshake once for the whole change and ends
// with the slider's selection, however many boxes were ticked.
TEST_F(NetworkPanelTest, TheSliderTakesOverTheTickedBoxesInOneChange) {
  useModes(30);
  // A QSlider keeps its value within its range, so the maximum is set before the value.
  window->modeSlider->setMaximum(30);
  window->modeSlider->setValue(7);
  QTest::mouseClick(window->modeArray[1], Qt::LeftButton);
  QTest::mouseClick(window->modeArray[4], Qt::LeftButton);
  testconsole::capture();
  // The handler is called directly, so the focus stays where it is and no box can react to losing
  // or gaining it.
  window->modeSlider_MouseDown();
  EXPECT_EQ(listsSent(testconsole::captured()), 0) << "no box reacted";
  EXPECT_FALSE(window->checkForCheckedModes());
  EXPECT_EQ(window->simMode, SimModeSlider);
  EXPECT_EQ(model->modeSelectState, SimModeSlider);
  EXPECT_EQ(model->amountSelected, 7);
  EXPECT_FALSE(model->changingSimMode);
  EXPECT_EQ(window->currentModesSelectedLabel->text(), QStringLiteral("Amount of Modes Selected:  7"));
  // The share of the first 7 modes in the total, rounded to one decimal as the label has it: 43.27
  // becomes 432.7, then 433, then 43.3. A whole number is shown without a decimal.
  const double p = model->getRMForTest(7) * 100.0 / model->getRTotal();
  EXPECT_EQ(window->flucPercLabel->text(),
            QStringLiteral("Fluctation Percentage: ") + QString::number(std::nearbyint(p * 10) / 10) + "%");
}

TEST_F(NetworkPanelTest, SaveForcesFreezesTheSelectionAndGivesBackOnlyTheUsableBoxes) {
  // With only four usable modes, a handler that simply enabled all twenty boxes again would be
  // noticed below.
  useModes(4);
  QTest::mouseClick(window->saveForces, Qt::LeftButton);
  EXPECT_TRUE(window->undoSelection->isEnabled());
  EXPECT_TRUE(window->resetSimulation->isEnabled());
  for (QWidget* w : {static_cast<QWidget*>(window->modes1_10), static_cast<QWidget*>(window->modeSlider),
                     static_cast<QWidget*>(window->uncheckAllModes)})
    EXPECT_FALSE(w->isEnabled());
  EXPECT_TRUE(enabledBoxes().empty());
  QTest::mouseClick(window->saveForces, Qt::LeftButton);
  EXPECT_FALSE(window->undoSelection->isEnabled());
  EXPECT_TRUE(window->modeSlider->isEnabled());
  EXPECT_EQ(enabledBoxes(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(NetworkPanelTest, TheForceSliderSetsTheScaleAndItsLabel) {
  window->tabControl1->setCurrentWidget(window->XRK_InfoTab);
  window->forceMagSlider->setSliderPosition(15);
  // The slider counts in tenths, so position 15 is a factor of 1.5. The handler is called by hand
  // after setSliderPosition, whereas triggerAction further down has to reach it through the slider
  // itself.
  window->forceMagSlider_Scroll();
  EXPECT_EQ(window->eqForce, 1.5f);
  EXPECT_EQ(window->dispCurrentForceLbl->text(), QStringLiteral("Haptic Scaling Factor (S         ):  1.5"));
  window->forceMagSlider->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(window->eqForce, 0.0f);
  EXPECT_EQ(window->dispCurrentForceLbl->text(), QStringLiteral("Haptic Scaling Factor (S         ):  0.0"));
}

TEST_F(NetworkPanelTest, ANetworkWithoutFluctuationShowsNoneRatherThanNotANumber) {
  // Without compliances there is no total to divide by, and the share would be 0 / 0. The label
  // has to read 0% in that case.
  model->modeCompliance.reset();
  window->simMode = SimModeSlider;
  window->calculatePercentageDeformation(5);
  EXPECT_EQ(window->flucPercLabel->text(), QStringLiteral("Fluctation Percentage: 0%"));
}

TEST_F(NetworkPanelTest, ProbeRadiusEntries) {
  struct Case {
    const char* typed;  // nullptr: Cancel
    const char* message;
    float radius;
  };
  // "nan" and "inf" can be parsed as floating-point values and 1e999 exceeds the range of a
  // double, yet all three must be treated as text that is not a number. Spaces around a number are
  // accepted.
  const Case cases[] = {
      {"0.05", "Number entered too low, defaulting probe sphere radius to 1.52 Å.", 1.52f},
      {" 2 ", nullptr, 2.0f},
      {"abc", "Non number entered, defaulting probe sphere radius to 1.52 Å.", 1.52f},
      {"nan", "Non number entered, defaulting probe sphere radius to 1.52 Å.", 1.52f},
      {"inf", "Non number entered, defaulting probe sphere radius to 1.52 Å.", 1.52f},
      {"1e999", "Non number entered, defaulting probe sphere radius to 1.52 Å.", 1.52f},
      {nullptr, "Defaulting probe sphere radius to 1.52 Å.", 1.52f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed != nullptr ? c.typed : "Cancel");
    ui::ScriptedPrompter prompter;
    // Registered before the menu handler is called, because that handler does not return until its
    // modal dialog has been closed.
    testqt::whenModalShown([&](QWidget* dialog) {
      if (c.typed == nullptr) {
        dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        return;
      }
      testqt::retype(dialog->findChild<QLineEdit*>(QStringLiteral("txtInput")), QString::fromUtf8(c.typed));
      dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    window->modifyProbeSizeToolStripMenuItem_Click();
    // A valid entry such as " 2 " is taken without a message; each of the others gives exactly
    // one.
    ASSERT_EQ(prompter.messages().size(), c.message != nullptr ? 1u : 0u);
    if (c.message != nullptr) {
      EXPECT_EQ(prompter.messages()[0].text, c.message);
      EXPECT_EQ(prompter.messages()[0].caption, "Number Entry Error");
      // A Cancel is only reported, while a bad entry is a warning.
      EXPECT_EQ(prompter.messages()[0].icon, c.typed == nullptr ? ui::Icon::Information : ui::Icon::Warning);
    }
    // The radius is kept at ten times the entered value, so 1.52 becomes 15.2. The member is
    // static and outlives the window, which is why the default is set again after the loop.
    EXPECT_FLOAT_EQ(SuperAtom::hapticRadius, c.radius * 10.0f);
  }
  window->view().setNewSphereSize(1.52f);
}

}  // namespace
}  // namespace windowtest

namespace windowtest {
namespace {

// A click on the slider: it takes the focus (each ticked box reacts to its
// unticking), then the mouse down sets the slider's selection.
TEST_F(NetworkPanelTest, AClickOnTheSliderEndsInTheSlidersSelection) {
  useModes(30);
  window->modeSlider->setMaximum(30);
  window->modeSlider->setValue(4);
  QTest::mouseClick(window->modeArray[1], Qt::LeftButton);
  QTest::mouseClick(window->modeArray[4], Qt::LeftButton);
  // A real click, unlike the direct handler call in the earlier slider test: the focus moves
  // first, so the boxes react before the mouse down does.
  QTest::mouseClick(window->modeSlider, Qt::LeftButton);
  EXPECT_FALSE(window->checkForCheckedModes());
  EXPECT_EQ(window->simMode, SimModeSlider);
  EXPECT_EQ(model->modeSelectState, SimModeSlider);
  // Compared with the slider's own position rather than with 4, since a click beside the handle
  // may move it.
  EXPECT_EQ(model->amountSelected, window->modeSlider->sliderPosition());
  EXPECT_FALSE(model->changingSimMode);
}

}  // namespace
}  // namespace windowtest
