// The scripted run's script: what reads, and the first line that does not.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scripted_run/script_commands.h"

namespace windowtest {
namespace {

// Ten script lines give four commands: the comment and the blank line yield none, and the indented
// answers are held by the trigger above them, not counted as commands.
TEST(ScriptCommands, DialogAnswersBelongToTheTriggerBeforeThem) {
  std::istringstream in(
      "# opening\n"
      "trigger skipTutorial   # the welcome panel\n"
      "  click loadFromCorv\n"
      "  choose /data/a.pdb\n"
      "  cutoff 11\n"
      "\n"
      "await-kept-forces 1 9000\n"
      "trigger saveAsToolStripMenuItem\n"
      "  choose /out/a.pdb /out/b.pdb\n"
      "exit\n");
  const QZR::Script script = QZR::readScript(in);
  ASSERT_EQ(script.fault, "");
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].verb, "trigger");
  EXPECT_EQ(script.commands[0].line, 2);
  EXPECT_EQ(script.commands[0].dialogs.size(), 3u);
  // An assertion rather than an expectation, because the next line dereferences the answer. Step 1
  // is the choose, between the click and the cutoff.
  ASSERT_TRUE(script.commands[0].dialogs[1].fileAnswer);
  EXPECT_EQ(*script.commands[0].dialogs[1].fileAnswer, QStringList{QStringLiteral("/data/a.pdb")});
  EXPECT_FALSE(script.commands[0].dialogs[0].fileAnswer) << "a click answers a shown dialog";
  EXPECT_EQ(script.commands[1].words, (std::vector<std::string>{"1", "9000"}));
  // One choose line may carry several paths: both files after the second trigger end up in a
  // single answer.
  EXPECT_EQ(script.commands[2].dialogs.at(0).fileAnswer->size(), 2);
  EXPECT_EQ(script.commands[3].verb, "exit");
}

struct BadScript {
  // Becomes the tail of the test's name, so it must be unique in the list and hold letters, digits
  // or underscores.
  const char* name;
  const char* text;
  const char* fault;
};

class ScriptFaults : public testing::TestWithParam<BadScript> {};

TEST_P(ScriptFaults, TheFirstLineThatDoesNotReadIsNamed) {
  std::istringstream in(GetParam().text);
  EXPECT_EQ(QZR::readScript(in).fault, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptFaults,
    testing::Values(BadScript{"unknown", "exit\nfly away\n", "line 2: cannot read \"fly away\""},
                    BadScript{"missing", "wait\n", "line 1: cannot read \"wait\""},
                    BadScript{"extra", "exit now\n", "line 1: cannot read \"exit now\""},
                    BadScript{"noFiles", "trigger a\nchoose\n", "line 2: cannot read \"choose\""},
                    BadScript{"answerFirst", "click ok\n", "line 1: a dialog answer belongs after a trigger or a start"},
                    BadScript{"answerAfterWait", "trigger a\nwait 5\nclick ok\n",
                              "line 3: a dialog answer belongs after a trigger or a start"}),
    [](const testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

// A started command runs on while the script goes on; its answers are its own.
TEST(ScriptCommands, AStartedCommandTakesTheAnswersAfterIt) {
  // Five commands from six lines: the click goes to the start, just as it would to a trigger.
  std::istringstream in("start skipTutorial\n  click loadFromCorv\nawait-status Solving 9000\nopen-menu fileMenu /a.png\n"
                        "trigger cancelLoad\nexit\n");
  const QZR::Script script = QZR::readScript(in);
  ASSERT_EQ(script.fault, "");
  ASSERT_EQ(script.commands.size(), 5u);
  EXPECT_EQ(script.commands[0].dialogs.size(), 1u);
  EXPECT_EQ(script.commands[1].words, (std::vector<std::string>{"Solving", "9000"}));
  EXPECT_EQ(script.commands[2].verb, "open-menu");
}

TEST(ScriptCommands, CountsAreWholeNonNegativeNumbers) {
  EXPECT_EQ(QZR::countOf("0"), 0);
  EXPECT_EQ(QZR::countOf("17000"), 17000);
  // The last of these is all digits but larger than a 32-bit int can hold, so it must be refused
  // rather than wrapped.
  for (const char* bad : {"", "-1", "1.5", "12ms", "99999999999"}) EXPECT_FALSE(QZR::countOf(bad)) << bad;
}

}  // namespace
}  // namespace windowtest
