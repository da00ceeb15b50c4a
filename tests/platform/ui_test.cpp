/*
 * Checks the replaceable prompts and the progress display behind the ui functions. A
 * ScriptedPrompter or RecordingProgress takes over the global calls just by being constructed, and
 * the prompter gives them back when destroyed. Without a script, message boxes answer at once and
 * questions for text or numbers get no answer.
 */
#include <gtest/gtest.h>

#include "platform/ui/scripted_prompter.h"

namespace {

TEST(Prompter, DefaultAnswersWithoutBlocking) {
  EXPECT_EQ(ui::showMessage("t", "c", ui::Buttons::YesNo), ui::Result::Yes);
  EXPECT_EQ(ui::prompter().askText({"c", "p", ""}), std::nullopt);
  EXPECT_EQ(ui::prompter().askNumber({"c", "p", 1, 0, 2}), std::nullopt);
}

TEST(Prompter, ScriptedRecordsAndAnswersInOrder) {
  ui::ScriptedPrompter scripted;
  scripted.answerMessages({ui::Result::No});
  scripted.answerTexts({std::string("1UBQ"), std::nullopt});
  scripted.answerNumbers({7.5});

  EXPECT_EQ(ui::showMessage("Data Required?", "Question", ui::Buttons::YesNo, ui::Icon::Question),
            ui::Result::No);
  // The script held a single message answer, so this box gets the default one.
  EXPECT_EQ(ui::showMessage("second", "c", ui::Buttons::OK), ui::Result::OK);  // script ran out
  EXPECT_EQ(ui::prompter().askText({"PDB", "code?", ""}), std::optional<std::string>("1UBQ"));
  EXPECT_EQ(ui::prompter().askText({"PDB", "again?", ""}), std::nullopt);
  // The numbers are the proposed value, the minimum and the maximum; 7.5 lies within 7 to 100.
  EXPECT_EQ(ui::prompter().askNumber({"Rc", "cutoff?", 11, 7, 100}), 7.5);

  const auto shown = scripted.messages();
  // Boxes answered by default are recorded as well.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Data Required?");
  EXPECT_EQ(shown[0].caption, "Question");
  EXPECT_EQ(shown[0].icon, ui::Icon::Question);
  EXPECT_EQ(scripted.textQuestions().size(), 2u);
  EXPECT_EQ(scripted.numberQuestions()[0].minimum, 7);
}

TEST(Prompter, ScriptedUninstallsItself) {
  { ui::ScriptedPrompter scripted; }
  // The scripted prompter is gone by now, so the default answer comes back.
  EXPECT_EQ(ui::showMessage("t", "c", ui::Buttons::RetryCancel), ui::Result::Retry);
}

TEST(Progress, RecordsMaximumAndSteps) {
  ui::RecordingProgress recording;
  ui::progress().setMaximum(3);
  for (int i = 0; i < 3; ++i) ui::progress().step();
  EXPECT_EQ(recording.maximum(), 3);
  EXPECT_EQ(recording.steps(), 3);
}

}  // namespace
