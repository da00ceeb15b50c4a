// Three threads on one model, as in the running program: the simulation
// thread stepping without pause, a scripted servo at 1 kHz touching, pulling
// and releasing nodes (kept forces and release ramps), and this thread as the
// UI changing the mode set inside the handshake, undoing kept forces,
// resetting, zooming and copying what it would draw. Meant to run under
// ThreadSanitizer with OMP_NUM_THREADS=1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "../hand_model.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/simulation/simulation_thread.h"
#include "tests/support/console_capture.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kServoRun = std::chrono::milliseconds(2500);
constexpr int kNodes = 40;

// The haptics' side of a push on one node, tick by tick.
class ScriptedServo {
 public:
  explicit ScriptedServo(ElasticNetworkModel& model) : model_(model) {}

  // Ticks are planned from the start time, so a late tick is followed at once by the next and the
  // run makes 2500 steps whatever the load.
  void run(std::atomic<bool>& done) {
    auto tick = Clock::now();
    const auto end = tick + kServoRun;
    while (tick < end) {
      step();
      tick += std::chrono::milliseconds(1);
      std::this_thread::sleep_until(tick);
    }
    done = true;
  }

  int pushes() const { return pushes_; }

 private:
  enum class Phase { Free, Pulling, Ramp };

  void step() {
    ++ticks_;
    switch (phase_) {
      case Phase::Free:
        touch();
        break;
      case Phase::Pulling:
        pull();
        break;
      case Phase::Ramp:
        ramp();
        break;
    }
  }

  void touch() {
    // 7 and 40 share no factor, so all 40 nodes are tried before one comes round again.
    target_ = (target_ + 7) % kNodes;
    bool hit = false;
    Atom* atom = model_.collisionCheck(model_.getDeformedPosition(target_), hit);
    if (atom == nullptr) return;
    atom_ = atom;
    model_.addAtomToList(atom_);
    {
      auto hold = model_.lockForces();
      atom_->selected = true;
      atom_->inContact = true;
    }
    // Only an idle node becomes a new contact. One still in another state, such as a kept push, is
    // held without pulling, so that its state is not overwritten.
    int idle = SimStateIdle;
    pulling_ = atom_->simulationState.compare_exchange_strong(idle, SimStateNewContact);
    phaseTicks_ = 0;
    phase_ = Phase::Pulling;
    ++pushes_;
  }

  void pull() {
    const float t = static_cast<float>(++phaseTicks_);
    const Vector3d force(std::sin(t * 0.1f), std::cos(t * 0.07f), 0.5f);
    if (pulling_) {
      // applyForce is called without the force lock held, as throughout this file; the lock taken
      // next covers only the atom's own field.
      model_.applyForce(force, atom_->index);
      auto hold = model_.lockForces();
      atom_->hapticForce = force;
    }
    // Both counters rise together, so the push ends on the first tick divisible by 20 with at
    // least 15 pulls done. A push that touched on tick 1 lets go on tick 20, at its 19th pull.
    if (phaseTicks_ < 15 + ticks_ % 20) return;
    {
      auto hold = model_.lockForces();
      atom_->savedForce = atom_->hapticForce;
      atom_->inContact = false;
    }
    model_.releasePush(*atom_);
    // Alternates: the first release keeps its force and goes straight back to Free, the second
    // ramps down, and so on.
    keepForce_ = !keepForce_;
    releaseForce_ = 1.0f;
    phase_ = keepForce_ ? Phase::Free : Phase::Ramp;
  }

  // The release ramp: the force decays, then the node is cleared.
  void ramp() {
    // From 1.0 down by 0.05 a tick until below 0.3, about 14 ticks.
    releaseForce_ -= 0.05f;
    model_.applyForce(Vector3d(releaseForce_, 0.0f, 0.0f), atom_->index);
    atom_->simulationState.store(SimStatePushing);
    if (releaseForce_ >= 0.3f) return;
    // The state goes idle first, then the atom's fields are cleared, then a zero force replaces
    // the last ramp value in the model; oldKcalForce is cleared only after that call.
    atom_->simulationState.store(SimStateIdle);
    {
      auto hold = model_.lockForces();
      atom_->hapticForce = Vector3d();
      atom_->savedForce = Vector3d();
      atom_->appliedForce = Vector3d();
      atom_->selected = false;
    }
    model_.applyForce(Vector3d(), atom_->index);
    {
      auto hold = model_.lockForces();
      atom_->oldKcalForce = Vector3d();
    }
    model_.removeAtomFromList(atom_->index);
    phase_ = Phase::Free;
  }

  ElasticNetworkModel& model_;
  Phase phase_ = Phase::Free;
  Atom* atom_ = nullptr;
  int target_ = 0;
  int ticks_ = 0;
  int phaseTicks_ = 0;
  int pushes_ = 0;
  bool pulling_ = false;
  bool keepForce_ = false;
  float releaseForce_ = 0.0f;
};

// The UI thread's share, one action per call.
class ScriptedUi {
 public:
  explicit ScriptedUi(ElasticNetworkModel& model) : model_(model) {}

  void act() {
    // The round is counted up here, so the actions see the next number: the first mode change runs
    // with round_ 1.
    switch (round_++ % 5) {
      case 0:
        changeModes();
        break;
      case 1:
        undoKeptForce();
        break;
      case 2:
        draw();
        break;
      case 3:
        model_.setMyCurrentZoom(1.0f + 0.1f * static_cast<float>(round_ % 6));
        break;
      case 4:
        if (round_ % 40 == 4) resetAllForces();
        break;
    }
  }

 private:
  // The main window's loop around every change of the mode set.
  void changeModes() {
    while (!model_.setChangingSimMode(true)) std::this_thread::yield();
    // With round_ 1, 6, 11, 16 the cases come in the order 1, 2, 3, 0. The first entry is 0, 4 or
    // 8 when the list is used, so no index is given twice.
    const int listed[] = {round_ % 12, 3, 11, 40};
    switch (round_ % 4) {
      case 0:
        model_.useAllModes(false);
        model_.receiveNewModes(listed, 4);
        model_.selectModeState(SimModeSelected);
        break;
      case 1:
        model_.selectAmountOfModes(1 + round_ % 15);
        model_.selectModeState(SimModeSlider);
        break;
      case 2:
        model_.selectModeState(SimModeMaximum);
        break;
      case 3:
        model_.useAllModes(true);
        break;
    }
    // Ends what the loop above began; without it the simulation would stay held off.
    model_.setChangingSimMode(false);
  }

  void undoKeptForce() {
    // Goes round eight nodes, 6, 21, 36, 11, 26, 1, 16 and 31, whether or not the servo is on
    // them.
    const int node = (round_ * 3) % kNodes;
    model_.applyZeroForce(node);
    model_.removeAtomFromList(node);
  }

  void draw() {
    model_.copyDeformedPositions(positions_);
    for (Atom* atom : model_.getContactList()) {
      // Taken anew for each atom, so that a long contact list does not hold up the servo for its
      // whole length.
      auto hold = model_.lockForces();
      arrows_ += atom->hapticForce.size() + atom->oldKcalForce.size();
    }
  }

  // Clear All Forces: every node's saved force applied once more, then the
  // contact list and the model's force arrays cleared.
  void resetAllForces() {
    SimulationLock::Change change(model_.simulationLock);
    for (int i = 0; i < model_.amountOfAtoms; ++i) {
      Atom* atom = model_.nodes[i];
      Vector3d saved;
      {
        auto hold = model_.lockForces();
        saved = atom->savedForce;
      }
      model_.applyForce(saved, i);
      auto hold = model_.lockForces();
      atom->hapticForce = Vector3d();
      atom->savedForce = Vector3d();
      atom->appliedForce = Vector3d();
    }
    model_.deselectAll();
    model_.zeroForces();
  }

  ElasticNetworkModel& model_;
  int round_ = 0;
  std::vector<Vector3d> positions_;
  double arrows_ = 0.0;
};

TEST(SimulationStress, TheSimulationServoAndUiThreadsShareTheModel) {
  auto model = testnet::makeHandModel({kNodes, 12, 38.0});
  globalPointerForXRKAccessedBySimThread = model.get();
  runningXRK = true;
  model->setInit();
  testconsole::capture();

  // Declared after the model, so it is destroyed before it, also when an assertion leaves the test
  // early.
  SimulationThread simulation;
  ASSERT_TRUE(simulation.start());
  ScriptedServo servo(*model);
  std::atomic<bool> servoDone{false};
  std::thread servoThread([&] { servo.run(servoDone); });
  ScriptedUi ui(*model);
  while (!servoDone) {
    ui.act();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  servoThread.join();

  // Every push the servo began or ended reaches a step.
  const auto settle = Clock::now() + std::chrono::seconds(2);
  // A new contact or a release is a request waiting for a step; the other states may remain when
  // the servo has stopped.
  const auto pending = [&] {
    for (int i = 0; i < kNodes; ++i) {
      const int state = model->nodes[i]->simulationState.load();
      if (state == SimStateNewContact || state == SimStateReleased) return true;
    }
    return false;
  };
  while (pending() && Clock::now() < settle) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  simulation.stop();
  testconsole::captured();
  EXPECT_FALSE(pending());

  // One kept and one ramped push together take about 60 ticks, so 2500 ticks allow some 80 pushes;
  // 20 leaves room for touches that miss.
  EXPECT_GT(servo.pushes(), 20);
  // With both other threads ended, positions are worked out from the final displacement, and the
  // copy has to equal the nodes' own values exactly.
  model->updateDeformables();
  std::vector<Vector3d> positions;
  model->copyDeformedPositions(positions);
  for (int i = 0; i < kNodes; ++i) {
    const double* d = model->displacement + 3 * i;
    ASSERT_TRUE(std::isfinite(d[0]) && std::isfinite(d[1]) && std::isfinite(d[2]));
    EXPECT_EQ(positions[i], model->nodes[i]->deformedPosition);
  }
  globalPointerForXRKAccessedBySimThread = nullptr;
  runningXRK = false;
}

}  // namespace
