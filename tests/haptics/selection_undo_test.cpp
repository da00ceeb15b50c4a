/*
 * Tests undoing grabs through popLastSelectionFromStack, which takes the latest node index off the
 * selection stack and prints which node it removes. One test checks the order and the effect on a
 * model's contact list. The other pushes from servo ticks on one thread while the test thread
 * pops, and reads the printed indices back to prove that none was lost or taken twice.
 */
#include <atomic>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "tests/support/console_capture.h"
#include "device_fixture.h"

namespace haptictest {
namespace {

// The nodes differ only in x; chain and residue labels are the same for all.
XRKBackboneData node(float x) {
  XRKBackboneData r;
  r.position = {x, 0, 0};
  r.chainID = "A";
  r.resName = "ALA";
  r.resSeq = "1";
  return r;
}

// Undo of two grabs on a three-node model: the later grab goes first, and
// each undo takes its node off the model's contact list.
TEST_F(DeviceTest, UndoTakesTheLastGrabFirst) {
  ElasticNetworkModel model;
  testconsole::capture();
  model.recieveChainList({{node(0), node(30), node(60)}});
  ASSERT_TRUE(model.generateRenderingBB());
  model.buildLightAtomList();
  testconsole::captured();
  device->addElasticNetworkInfo(&model);
  // Each grab is put together by hand, as a contact list entry plus a pushed index. Node 0 goes in
  // last, so it must come off first.
  for (int grabbed : {2, 0}) {
    model.addAtomToList(model.getAtom(grabbed));
    device->selectionStack.push(grabbed);
  }

  testconsole::capture();
  EXPECT_TRUE(device->popLastSelectionFromStack());
  std::string out = testconsole::captured();
  EXPECT_NE(out.find("removing: 0\n"), std::string::npos) << out;
  // Fatal on failure, because the next line indexes the first element.
  ASSERT_EQ(model.getContactList().size(), 1u);
  EXPECT_EQ(model.getContactList()[0]->index, 2);

  testconsole::capture();
  EXPECT_TRUE(device->popLastSelectionFromStack());
  out = testconsole::captured();
  EXPECT_NE(out.find("removing: 2\n"), std::string::npos) << out;
  EXPECT_TRUE(model.getContactList().empty());

  testconsole::capture();
  // An empty stack is a normal case: the call returns false and prints nothing.
  EXPECT_FALSE(device->popLastSelectionFromStack());
  EXPECT_EQ(testconsole::captured(), "");
}

// Grabs pushed inside servo ticks while the UI thread undoes them: every
// grab is undone exactly once.
TEST_F(DeviceTest, GrabsPushedByTheServoAndUndoneByTheUiAreEachTakenOnce) {
  startSteppedDevice();
  constexpr int kGrabs = 2000;
  std::atomic<int> next{0};
  device->onTick = [&](ProbedNovint& d) { d.selectionStack.push(next++); };

  testconsole::capture();
  std::thread servo([] {
    for (int i = 0; i < kGrabs; ++i) hdal::sim::step();
  });
  int undone = 0;
  // A false return only means that the servo has not pushed the next grab yet, so the loop tries
  // again. It ends after 2000 successful undos; a lost grab would keep it running.
  while (undone < kGrabs)
    if (device->popLastSelectionFromStack()) ++undone;
  servo.join();
  EXPECT_FALSE(device->popLastSelectionFromStack());
  std::istringstream out(testconsole::captured());

  // The set merges duplicates. With exactly 2000 undos, 2000 distinct indices mean that none
  // repeated, and a smallest of 0 and a largest of 1999 then leave no gap.
  std::set<int> indices;
  for (std::string line; std::getline(out, line);)
    if (line.rfind("removing: ", 0) == 0) indices.insert(std::stoi(line.substr(10)));
  EXPECT_EQ(indices.size(), static_cast<std::size_t>(kGrabs));
  EXPECT_EQ(*indices.begin(), 0);
  EXPECT_EQ(*indices.rbegin(), kGrabs - 1);
}

}  // namespace
}  // namespace haptictest
