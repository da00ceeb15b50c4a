// The applied-force block of the session file: written, restored onto a fresh
// network of the same structure, written again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "network/export/applied_force_record.h"
#include "network/files/binary_io.h"
#include "network/model/elastic_network_model.h"
#include "tests/support/console_capture.h"
#include "hand_model.h"
#include "stored_network.h"

namespace {

using testnet::displacementOf;

// One live push. The kind decides how the list is read: SimModeSelected copies the whole list into
// modeArray, the other kinds pass only modes[0] as amountSelected, so the list must not be empty.
struct Push {
  int node;
  Vector3d newtons;
  int kind;
  std::vector<int> modes;  // the listed modes, or {n} for the first n
};

// The order of the pushes matters: they are made one after the other on the same model, and the
// first one names the node looked for in the console text.
struct BlockCase {
  const char* name;
  bool responseMatrix;
  std::vector<Push> pushes;
};

// Serialised into a string, so two models can be compared byte for byte and the block's size
// checked.
std::string blockOf(const ElasticNetworkModel& model) {
  std::ostringstream out;
  EXPECT_TRUE(model.serialize(out));
  return out.str();
}

// Reads the block back by its own layout, a 32-bit count and then that many records. The peek at
// the end requires that no byte is left over, so a wrong count or record length shows here.
std::vector<AppliedForceRecord> recordsOf(const std::string& block) {
  std::istringstream in(block);
  std::int32_t count = 0;
  EXPECT_TRUE(network::binary::readInt32(in, count));
  std::vector<AppliedForceRecord> records(static_cast<std::size_t>(count));
  for (AppliedForceRecord& record : records) EXPECT_TRUE(network::readAppliedForceRecord(in, record));
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
  return records;
}

// Each call writes to the same export.pdb in the folder, so a later export replaces an earlier
// one; a caller that wants to compare must keep the returned bytes.
std::string exportOf(ElasticNetworkModel& model, const testnet::TemporaryFolder& folder) {
  const std::filesystem::path path = folder.path() / "export.pdb";
  EXPECT_TRUE(model.write_C_alphaFile(path.string()));
  return testnet::fileBytes(path);
}

class AppliedForceBlock : public ::testing::TestWithParam<BlockCase> {
 protected:
  // Two calls give separate models of the same shape, so whatever the second one ends up with came
  // through the records.
  std::unique_ptr<ElasticNetworkModel> makeModel() {
    testnet::HandModelShape shape;
    shape.responseMatrix = GetParam().responseMatrix;
    return testnet::makeHandModel(shape);
  }

  // Live pushes and releases in save-forces mode, each under its own
  // model-wide selection.
  void pushAndKeep(ElasticNetworkModel& model) {
    for (const Push& push : GetParam().pushes) {
      model.modeSelectState = push.kind;
      // The listed kind needs both the modes and their number: {4, 1} fills modeArray[0] and
      // modeArray[1] and sets amountSelected to 2.
      if (push.kind == SimModeSelected) {
        std::copy(push.modes.begin(), push.modes.end(), model.modeArray);
        model.amountSelected = static_cast<int>(push.modes.size());
      } else {
        model.amountSelected = push.modes[0];
      }
      testnet::startPush(model, push.node, push.newtons);
      model.simulate();
      // The release takes effect in the next simulate(), after which the node must be idle before
      // the following push changes the model-wide selection.
      testnet::release(model, push.node);
      model.simulate();
      ASSERT_EQ(model.nodes[push.node]->simulationState.load(), SimStateIdle);
      // Values that differ from node to node and are exact in binary: node 2 gets 1.5 and 0.25,
      // node 4 gets 2.5 and 0.5.
      model.nodes[push.node]->forceMagnitude = 0.5f * (push.node + 1);
      model.nodes[push.node]->eqForce = 0.125f * push.node;
    }
  }

  testnet::TemporaryFolder folder;
};

TEST_P(AppliedForceBlock, ARestoredSessionIsTheSavedOne) {
  auto saved = makeModel();
  pushAndKeep(*saved);
  // A failed ASSERT in pushAndKeep returns only from that helper, so the test has to stop itself.
  if (HasFatalFailure()) return;
  const std::string block = blockOf(*saved);
  // Four bytes of count and 112 for each record: two pushes make 4 + 224 = 228.
  ASSERT_EQ(block.size(), 4 + 112 * GetParam().pushes.size());
  const std::string exportBefore = exportOf(*saved, folder);

  auto restored = makeModel();
  // The current selection of the fresh network is not the records'.
  restored->modeSelectState = SimModeSelected;
  restored->modeArray[0] = 2;
  restored->amountSelected = 1;
  testconsole::capture();
  for (const AppliedForceRecord& record : recordsOf(block)) EXPECT_TRUE(restored->restoreAppliedForce(record));
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("atom: " + std::to_string(GetParam().pushes[0].node) + " 0\n"), std::string::npos);

  // Bytes and displacements are compared without tolerance, so the restore has to arrive at the
  // very numbers the live pushes gave.
  EXPECT_EQ(blockOf(*restored), block);
  EXPECT_EQ(displacementOf(*restored), displacementOf(*saved));
  EXPECT_EQ(exportOf(*restored, folder), exportBefore);
  // No push may be left pending: the index is back at -1 and the scaled force at zero, although
  // the nodes keep their forces.
  EXPECT_EQ(restored->forceCoordIndex, -1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(restored->scaledForce[i], 0.0);
  // The two lists hold pointers into different models, so the indices are compared, in list order.
  std::vector<int> contacts;
  for (const Atom* atom : restored->getContactList()) contacts.push_back(atom->index);
  std::vector<int> savedContacts;
  for (const Atom* atom : saved->getContactList()) savedContacts.push_back(atom->index);
  EXPECT_EQ(contacts, savedContacts);
  for (const Push& push : GetParam().pushes) {
    SCOPED_TRACE(push.node);
    const Atom& a = *saved->nodes[push.node];
    const Atom& b = *restored->nodes[push.node];
    EXPECT_EQ(b.simulationState.load(), SimStateIdle);
    // A restored node counts as selected without being touched by the device.
    EXPECT_TRUE(b.selected);
    EXPECT_FALSE(b.inContact);
    EXPECT_EQ(b.oldKcalForce, a.oldKcalForce);
    EXPECT_EQ(b.appliedForce, a.appliedForce);
    EXPECT_EQ(b.hapticForce, a.hapticForce);
    EXPECT_EQ(b.savedForce, a.savedForce);
    // The whole array is compared, including the entries behind the listed modes.
    EXPECT_EQ(std::memcmp(a.stateArray, b.stateArray, sizeof a.stateArray), 0);
  }

  // The undo takes out what the restore put in, with the same selection.
  for (const Push& push : GetParam().pushes) restored->applyZeroForce(push.node);
  testconsole::captured();
  // Exact zeros: undoing both overlapping responses may leave no rounding residue.
  EXPECT_EQ(displacementOf(*restored), std::vector<double>(restored->threeN, 0.0));
  // Only the count remains, so the undo also drops the kept forces from what is saved.
  EXPECT_EQ(blockOf(*restored).size(), 4u);
}

// In the modal form every push goes through its own selection; in the
// response-matrix form the push goes through Y, which is what the maximum
// kind kept with it stands for.
INSTANTIATE_TEST_SUITE_P(
    Forms, AppliedForceBlock,
    ::testing::Values(BlockCase{"ModalSliderAndListed",
                                false,
                                {{2, Vector3d(1.0f, -2.0f, 0.5f), SimModeSlider, {3}},
                                 {4, Vector3d(-0.5f, 0.25f, 2.0f), SimModeSelected, {4, 1}}}},
                      BlockCase{"ResponseMatrixMaximum",
                                true,
                                {{0, Vector3d(0.25f, 0.0f, -1.0f), SimModeMaximum, {5}},
                                 {5, Vector3d(2.0f, 1.0f, 0.0f), SimModeMaximum, {5}}}}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// A node pushed live keeps a kept force, and a record restored onto it
// replaces that force: its earlier response comes out with its own selection.
TEST(AppliedForceRestore, ARecordOnANodeThatKeepsAForceReplacesIt) {
  // The modal form is needed here, because with the response matrix the push goes through Y and
  // the selection would not show in the displacement.
  testnet::HandModelShape shape;
  shape.responseMatrix = false;
  auto model = testnet::makeHandModel(shape);
  model->modeSelectState = SimModeSlider;
  model->amountSelected = 2;
  testnet::startPush(*model, 3, Vector3d(1.0f, 1.0f, 1.0f));
  model->simulate();
  testnet::release(*model, 3);
  model->simulate();

  // Only the x component is set; the expected force {-2, 0, 0} relies on the other two starting at
  // zero.
  AppliedForceRecord record;
  record.index = 3;
  record.force[0] = -2.0f;
  record.stateArray[0] = SimModeSelected;
  // The array holds the kind, then the number of modes, then the modes themselves: here one mode,
  // number 4.
  record.stateArray[1] = 1;
  record.stateArray[2] = 4;
  testconsole::capture();
  EXPECT_TRUE(model->restoreAppliedForce(record));
  testconsole::captured();
  const double G[3] = {-2.0, 0.0, 0.0};
  // This is the response to the record alone. Any remainder of the (1, 1, 1) push through the
  // slider's two modes would make it differ.
  EXPECT_EQ(displacementOf(*model), testnet::expectedResponse(*model, G, 3, {4}));
  // The saved force has the opposite sign to the record's force: -2 becomes 2.
  EXPECT_EQ(model->nodes[3]->savedForce, Vector3d(2.0f, 0.0f, 0.0f));
}

TEST(AppliedForceRestore, RecordsThatDoNotFitTheNetworkAreSkipped) {
  auto model = testnet::makeHandModel();
  EXPECT_EQ(blockOf(*model), std::string(4, '\0'));
  AppliedForceRecord record;
  // A force that is not zero, so a record applied by mistake would move the network.
  record.force[2] = 1.0f;
  testconsole::capture();
  // The indices just outside either end of the valid range, 0 to 5.
  for (int index : {-1, 6}) {
    record.index = index;
    EXPECT_FALSE(model->restoreAppliedForce(record));
  }
  // Node 1 exists, so only the missing scale can refuse this record.
  record.index = 1;
  model->hapticScale = 0.0;  // not calibrated
  EXPECT_FALSE(model->restoreAppliedForce(record));
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("saved force on node 6 not restored: the network has no such node"), std::string::npos);
  EXPECT_NE(console.find("saved force on node 1 not restored: no calibrated force scale"), std::string::npos);
  // A refused record leaves no trace: no kept force, no contact and no displacement.
  EXPECT_EQ(blockOf(*model), std::string(4, '\0'));
  EXPECT_TRUE(model->getContactList().empty());
  EXPECT_EQ(displacementOf(*model), std::vector<double>(model->threeN, 0.0));
}

}  // namespace
