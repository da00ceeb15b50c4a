/*
 * Stands in for the user: a question is recorded, then answered from a queue filled beforehand. In
 * the prompter one mutex guards scripts and records alike, so questions may arrive on one thread
 * while another fills scripts or reads the records. The progress recorder works on plain integers
 * without a lock.
 */
#include "platform/ui/scripted_prompter.h"

namespace ui {
namespace {

// A script of "a", nullopt answers "a", then declines because the script says so, then declines
// because it has run out. The caller must hold the lock.
template <typename T>
std::optional<T> takeFront(std::deque<std::optional<T>>& answers) {
  if (answers.empty()) return std::nullopt;
  auto answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace

ScriptedPrompter::ScriptedPrompter() { setPrompter(this); }
// Puts back the default, not the prompter installed before, so the lifetimes of two of these
// should not overlap.
ScriptedPrompter::~ScriptedPrompter() { setPrompter(nullptr); }

void ScriptedPrompter::answerMessages(std::vector<Result> results) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces the script: answers left over from an earlier call are dropped.
  messageAnswers_.assign(results.begin(), results.end());
}

void ScriptedPrompter::answerTexts(std::vector<std::optional<std::string>> texts) {
  std::lock_guard<std::mutex> lock(mutex_);
  textAnswers_.assign(texts.begin(), texts.end());
}

void ScriptedPrompter::answerNumbers(std::vector<std::optional<double>> numbers) {
  std::lock_guard<std::mutex> lock(mutex_);
  numberAnswers_.assign(numbers.begin(), numbers.end());
}

Result ScriptedPrompter::showMessage(const MessageBox& box) {
  std::lock_guard<std::mutex> lock(mutex_);
  messages_.push_back(box);
  // A box must answer with some button, so an empty script cannot simply give nothing as takeFront
  // does.
  if (messageAnswers_.empty()) return defaultResult(box.buttons);
  const Result answer = messageAnswers_.front();
  messageAnswers_.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPrompter::askText(const TextQuestion& question) {
  std::lock_guard<std::mutex> lock(mutex_);
  textQuestions_.push_back(question);
  return takeFront(textAnswers_);
}

std::optional<double> ScriptedPrompter::askNumber(const NumberQuestion& question) {
  std::lock_guard<std::mutex> lock(mutex_);
  numberQuestions_.push_back(question);
  return takeFront(numberAnswers_);
}

// Returns a copy made under the lock, which the caller can walk through while further questions
// are recorded.
std::vector<MessageBox> ScriptedPrompter::messages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_;
}

std::vector<TextQuestion> ScriptedPrompter::textQuestions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return textQuestions_;
}

std::vector<NumberQuestion> ScriptedPrompter::numberQuestions() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return numberQuestions_;
}

RecordingProgress::RecordingProgress() { setProgress(this); }
RecordingProgress::~RecordingProgress() { setProgress(nullptr); }
void RecordingProgress::setMaximum(int maximum) { maximum_ = maximum; }
void RecordingProgress::step() { ++steps_; }

}  // namespace ui
