// Saved forces put back through the view: written from one network,
// restored onto a fresh one of the same structure, the block, the
// displacement and the C-alpha export come out identical, and the probe cannot touch an atom while
// a force is being placed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "facade_fixture.h"
#include "haptics/haptics.h"
#include "molecule/sim_state.h"
#include "tests/support/console_capture.h"
#include "tests/support/kept_force_record.h"
#include "network/export/applied_force_record.h"
#include "network/files/binary_io.h"
#include "platform/console/console.h"
#include "platform/ui/progress.h"

namespace facadetest {
namespace {

std::string blockOf(OpenGLForm::COpenGL& view) {
  std::ostringstream out;
  EXPECT_TRUE(view.printXRK_DATA_(out));
  return out.str();
}

// The C-alpha export of the view's network: the deformed coordinates and
// the kept forces.
std::string exportOf(OpenGLForm::COpenGL& view) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("facade_export_" + std::to_string(::getpid()) + ".pdb");
  EXPECT_TRUE(view.writeCAlphaFile(path.string()));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

std::vector<double> displacementOf(const ElasticNetworkModel& model) {
  return {model.displacement.get(), model.displacement.get() + model.threeN};
}

// Restores every record of a block through the view.
void restoreBlock(OpenGLForm::COpenGL& view, const std::string& block) {
  std::istringstream in(block);
  std::int32_t count = 0;
  ASSERT_TRUE(network::binary::readInt32(in, count));
  for (std::int32_t r = 0; r < count; ++r) {
    AppliedForceRecord record;
    ASSERT_TRUE(network::readAppliedForceRecord(in, record));
    EXPECT_TRUE(view.applyForceToXRK(record.index, record.force, record.forceMagnitude, record.eqForce,
                                     record.stateArray));
  }
}

// Notes whether the device allowed contact when the restore reported the
// node it placed, which it does halfway through.
class ContactDuringRestore : public console::Sink {
 public:
  explicit ContactDuringRestore(Haptics* device) : device_(device) { console::setSink(this); }
  ~ContactDuringRestore() override { console::setSink(nullptr); }
  void write(std::string_view text) override {
    if (text.find("atom: ") != std::string_view::npos) statuses.push_back(device_ != nullptr ? device_->getStatus() : -1);
  }
  std::vector<int> statuses;

 private:
  Haptics* device_;
};

std::unique_ptr<ElasticNetworkModel> calibratedUbiquitin(OpenGLForm::COpenGL& view) {
  auto model = ubiquitinModel();
  if (model == nullptr) return nullptr;
  view.my_XRK_Model = model.get();
  if (!view.setupElasticNetwork(ui::progress())) return nullptr;
  view.calcMaxPossibleModes(ui::progress());
  return model;
}

// The contact setting the device starts the restore with: allowed, or
// suppressed as at the start of a load.
class AppliedForceThroughTheView : public EachDevice {};

TEST_P(AppliedForceThroughTheView, ARestoredBlockIsTheSavedOneAndContactStaysOff) {
  for (int contact : {1, 0}) {
    SCOPED_TRACE(contact);
    auto saved = calibratedUbiquitin(*view);
    ASSERT_NE(saved, nullptr);
    const int slider[22] = {1, 6};
    const int listed[22] = {2, 2, 3, 1};
    const float pull[3] = {0.8f, -1.5f, 0.4f};
    const float push[3] = {-0.3f, 0.2f, 1.1f};
    ASSERT_TRUE(view->applyForceToXRK(10, pull, 1.5f, 0.25f, slider));
    ASSERT_TRUE(view->applyForceToXRK(60, push, 0.5f, 0.0f, listed));
    const std::string block = blockOf(*view);
    const std::string exported = exportOf(*view);
    ASSERT_FALSE(exported.empty());
    ASSERT_EQ(block.size(), 4u + 2 * sizeof(AppliedForceRecord));

    auto restored = calibratedUbiquitin(*view);
    ASSERT_NE(restored, nullptr);
    view->setReconfigureMolecule(contact);
    {
      ContactDuringRestore watch(view->haptics);
      restoreBlock(*view, block);
      ASSERT_EQ(watch.statuses.size(), 2u);
      for (int status : watch.statuses) EXPECT_EQ(status, withDevice() ? 0 : -1);
    }
    if (withDevice()) {
      EXPECT_EQ(view->haptics->getStatus(), contact);
    }
    EXPECT_EQ(blockOf(*view), block);
    const std::vector<double> moved = displacementOf(*saved);
    EXPECT_NE(moved, std::vector<double>(moved.size(), 0.0));
    EXPECT_EQ(displacementOf(*restored), moved);
    EXPECT_EQ(exportOf(*view), exported);
    view->my_XRK_Model = nullptr;
  }
}

TEST_P(AppliedForceThroughTheView, ARecordOfNoNodeIsSkipped) {
  auto model = calibratedUbiquitin(*view);
  ASSERT_NE(model, nullptr);
  const int state[22] = {1, 6};
  const float force[3] = {1.0f, 0.0f, 0.0f};
  EXPECT_FALSE(view->applyForceToXRK(model->amountOfAtoms, force, 1.0f, 0.0f, state));
  EXPECT_EQ(blockOf(*view).size(), 4u);
  view->my_XRK_Model = nullptr;
}

// A device that notes every change of its contact setting.
class RecordingDevice : public Haptics {
 public:
  explicit RecordingDevice(std::vector<Atom*>& atoms) : Haptics(atoms, 100, 100, nullptr, nullptr, nullptr, nullptr) {}
  void setReconfiguringMolecule(int value) override {
    contactSettings.push_back(value);
    Haptics::setReconfiguringMolecule(value);
  }
  std::size_t grabs() const { return selectionStack.size(); }
  std::vector<int> contactSettings;
};

// A session's forces go back with contact off from the first to the last;
// each node restored counts as one grab for the undo, last first, as live
// pulls do; a slider count beyond the network's modes is kept, and
// exported, as the count the response used.
TEST_F(FacadeTest, ASessionsForcesGoBackAsOneRestoreThatCanBeUndone) {
  auto model = calibratedUbiquitin(*view);
  ASSERT_NE(model, nullptr);
  std::vector<Atom*> noAtoms;
  RecordingDevice device(noAtoms);
  device.setReconfiguringMolecule(1);
  device.contactSettings.clear();
  device.addElasticNetworkInfo(model.get());
  view->haptics = &device;
  view->usingHaptics = true;

  const int M = model->totalMaxModes;
  testconsole::capture();
  const int restored = view->restoreForces({testsupport::keptForceRecord(10, {SimModeSelected, 2, 3, 1}),
                                            testsupport::keptForceRecord(20, {SimModeSlider, 500}),
                                            testsupport::keptForceRecord(10, {SimModeSelected, 1, 0}),
                                            testsupport::keptForceRecord(model->amountOfAtoms, {1, 6})});
  testconsole::captured();
  EXPECT_EQ(restored, 3);
  EXPECT_EQ(device.contactSettings, (std::vector<int>{0, 1}));
  EXPECT_EQ(device.grabs(), 2u) << "node 10 grabbed once";
  std::istringstream block(blockOf(*view));
  std::int32_t count = 0;
  network::binary::readInt32(block, count);
  ASSERT_EQ(count, 2);
  AppliedForceRecord kept[2];
  for (AppliedForceRecord& r : kept) network::readAppliedForceRecord(block, r);
  EXPECT_EQ(kept[1].index, 20);
  EXPECT_EQ(kept[1].stateArray[1], M);
  EXPECT_NE(exportOf(*view).find("REMARK  MODE SLIDER ACTIVE FOR FORCE " + std::to_string(M) + "\n"),
            std::string::npos);

  testconsole::capture();
  EXPECT_TRUE(device.popLastSelectionFromStack());
  testconsole::captured();
  std::istringstream afterOne(blockOf(*view));
  network::binary::readInt32(afterOne, count);
  ASSERT_EQ(count, 1);
  AppliedForceRecord left;
  network::readAppliedForceRecord(afterOne, left);
  EXPECT_EQ(left.index, 10);
  testconsole::capture();
  EXPECT_TRUE(device.popLastSelectionFromStack());
  testconsole::captured();
  EXPECT_EQ(blockOf(*view).size(), 4u);

  view->haptics = nullptr;
  view->usingHaptics = false;
  view->my_XRK_Model = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Facade, AppliedForceThroughTheView, testing::Values(Device::None, Device::Simulated),
                         deviceName);

}  // namespace
}  // namespace facadetest
