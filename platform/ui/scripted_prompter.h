#pragma once
// A prompter for tests: records everything shown and answers from scripts.
// Installs itself on construction and restores the default on destruction.
#include <deque>
#include <mutex>
#include <vector>

#include "platform/ui/progress.h"
#include "platform/ui/prompter.h"

namespace ui {

class ScriptedPrompter final : public Prompter {
 public:
  ScriptedPrompter();
  ~ScriptedPrompter() override;

  // Answers are used in order; when a script runs out, boxes answer with
  // their default button and questions are declined.
  void answerMessages(std::vector<Result> results);
  void answerTexts(std::vector<std::optional<std::string>> texts);
  void answerNumbers(std::vector<std::optional<double>> numbers);

  Result showMessage(const MessageBox& box) override;
  std::optional<std::string> askText(const TextQuestion& question) override;
  std::optional<double> askNumber(const NumberQuestion& question) override;

  std::vector<MessageBox> messages() const;
  std::vector<TextQuestion> textQuestions() const;
  std::vector<NumberQuestion> numberQuestions() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Result> messageAnswers_;
  std::deque<std::optional<std::string>> textAnswers_;
  std::deque<std::optional<double>> numberAnswers_;
  std::vector<MessageBox> messages_;
  std::vector<TextQuestion> textQuestions_;
  std::vector<NumberQuestion> numberQuestions_;
};

// A progress bar for tests: records the maximum and counts the steps.
class RecordingProgress final : public Progress {
 public:
  RecordingProgress();
  ~RecordingProgress() override;
  void setMaximum(int maximum) override;
  void step() override;

  int maximum() const { return maximum_; }
  int steps() const { return steps_; }

 private:
  int maximum_ = 0;
  int steps_ = 0;
};

}  // namespace ui
