// The long steps of a load (reading, the analysis, the files, the mode
// budget) run on a worker thread while the UI thread keeps its message loop:
// frames are drawn, menus open, and the corner of the tab row names the
// step, shows its progress and how long it has run, and offers Cancel. The worker only calls into the model; what it asks or
// tells the user goes through the prompter and the progress interface, which
// show it on the UI thread, and no GL call is made on it. A step cannot be
// interrupted halfway (the solver's library call cannot), so Cancel stops
// the load when the running step has ended.
#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "app/window/form1.h"
#include "platform/console/console.h"
#include "platform/ui/progress.h"

namespace QZR {
namespace {

constexpr int kRefreshMilliseconds = 100;

// The model's own progress within a step, read by the UI's refresh.
class StepProgress final : public ui::Progress {
 public:
  void setMaximum(int maximum) override {
    maximum_ = maximum;
    steps_ = 0;
  }
  void step() override { ++steps_; }
  int maximum() const { return maximum_; }
  int steps() const { return steps_; }

 private:
  std::atomic<int> maximum_{0};
  std::atomic<int> steps_{0};
};

// The commands and pages that work on the model or could start another load
// stay off while a step works on it, and come back as they were.
class EnabledHeld {
 public:
  explicit EnabledHeld(std::initializer_list<QObject*> controls) {
    for (QObject* control : controls) {
      held_.push_back({control, isEnabled(control)});
      setEnabled(control, false);
    }
  }
  ~EnabledHeld() {
    for (const auto& [control, enabled] : held_) setEnabled(control, enabled);
  }
  EnabledHeld(const EnabledHeld&) = delete;
  EnabledHeld& operator=(const EnabledHeld&) = delete;

 private:
  static bool isEnabled(QObject* control) {
    if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
    return static_cast<QWidget*>(control)->isEnabled();
  }
  static void setEnabled(QObject* control, bool enabled) {
    if (auto* action = qobject_cast<QAction*>(control)) action->setEnabled(enabled);
    else static_cast<QWidget*>(control)->setEnabled(enabled);
  }
  std::vector<std::pair<QObject*, bool>> held_;
};

}  // namespace

// In the free corner of the tab row, which the view never covers: the step,
// its progress and Cancel. Made with the first step.
void Form1::showLoadStatus() {
  if (cancelLoad == nullptr) {
    auto* status = new QWidget(tabControl1);
    status->setObjectName(QStringLiteral("loadStatus"));
    auto* row = new QHBoxLayout(status);
    row->setContentsMargins(0, 0, 4, 0);
    loadStepLabel = new QLabel(status);
    loadStepLabel->setObjectName(QStringLiteral("loadStepLabel"));
    loadStepBar = new QProgressBar(status);
    loadStepBar->setObjectName(QStringLiteral("loadStepBar"));
    loadStepBar->setFixedSize(160, 14);
    loadStepBar->setTextVisible(false);
    cancelLoad = new QPushButton(QStringLiteral("Cancel"), status);
    cancelLoad->setObjectName(QStringLiteral("cancelLoad"));
    connect(cancelLoad, &QPushButton::clicked, this, &Form1::cancelLoad_Click);
    row->addWidget(loadStepLabel);
    row->addWidget(loadStepBar);
    row->addWidget(cancelLoad);
    tabControl1->setCornerWidget(status, Qt::TopRightCorner);
  }
  cancelLoad->setText(QStringLiteral("Cancel"));
  cancelLoad->setEnabled(!loadCancelled);
  tabControl1->cornerWidget(Qt::TopRightCorner)->show();
}

void Form1::hideLoadStatus() {
  if (cancelLoad != nullptr) tabControl1->cornerWidget(Qt::TopRightCorner)->hide();
}

void Form1::cancelLoad_Click() {
  loadCancelled = true;
  cancelLoad->setEnabled(false);
  cancelLoad->setText(QStringLiteral("Cancelling..."));
}

bool Form1::runLoadStep(const QString& name, const std::function<void(ui::Progress&)>& work) {
  if (loadCancelled) return false;
  const EnabledHeld held({openToolStripMenuItem, openSessionToolStripMenuItem, saveSessionToolStripMenuItem,
                          saveAsToolStripMenuItem, viewTutorialToolStripMenuItem, viewingTab, elasticNetworkTab,
                          XRK_InfoTab});
  StepProgress progress;
  QElapsedTimer clock;
  clock.start();
  // A step whose work reports no progress (the solver's library call) shows
  // the busy bar; the seconds in the status text count in any case.
  showLoadStatus();
  const auto show = [&] {
    const int maximum = progress.maximum();
    loadStepBar->setRange(0, std::max(maximum, 0));
    if (maximum > 0) loadStepBar->setValue(std::min(progress.steps(), maximum));
    loadStepLabel->setText(QStringLiteral("%1... %2 s").arg(name).arg(clock.elapsed() / 1000));
  };
  show();
  QTimer refresh;
  refresh.setInterval(kRefreshMilliseconds);
  QObject::connect(&refresh, &QTimer::timeout, show);
  refresh.start();

  QEventLoop loop;
  std::atomic<bool> finished{false};
  std::thread worker([&work, &progress, &loop, &finished] {
    work(progress);
    finished = true;
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  // Only a program that quits ends the loop early: the step still ends
  // first, and no further step starts.
  if (!finished) loadCancelled = true;
  worker.join();

  refresh.stop();
  loadStepBar->setRange(0, 1);
  loadStepBar->setValue(1);
  if (loadCancelled) console::line() << "load cancelled after: " << name.toStdString();
  return !loadCancelled;
}

}  // namespace QZR
