/*
 * Takes the network model from raw chains to prepared nodes, and checks its starting values,
 * resets and OpenGL set-up. The intake fixture runs the calls in a fixed order, keeping the
 * printed text and the result of the node set-up for the tests to examine. Chains arrive once but
 * live on in two forms: a nested list that keeps the original positions, and a flat list that is
 * centred and from which the nodes are made. Render models, displacement arrays and bounding
 * corners follow from the flat list, so the expected numbers can be worked out from the input
 * records and the centre.
 */
#include "network/model/elastic_network_model.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "platform/system/clock.h"
#include "tests/support/console_capture.h"
#include "gl_context.h"

namespace {

// Each record gets the same b-factor, 12.5, which the node test later expects to find on the
// nodes.
XRKBackboneData record(float x, float y, float z, const char* chain, const char* seq, bool nucleic = false) {
  XRKBackboneData r;
  r.position = {x, y, z};
  r.chainID = chain;
  r.resName = nucleic ? "  G" : "ALA";
  r.resSeq = seq;
  r.bFactor = 12.5;
  r.nucleicAcid = nucleic;
  return r;
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". The text sought may be just the start of a line.
int countOf(const std::string& text, const std::string& line) {
  int n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

// Chain A of three nodes, an empty chain (two TER lines in a row), chain B of
// two nodes, and the empty chain the last TER line opens.
std::vector<std::vector<XRKBackboneData>> chainsWithEmptyMiddle() {
  // Positions are in tenths of an angstrom: the steps of 30, 40 and 50 must come out as distances
  // of 3, 4 and 5.
  return {{record(0, 0, 0, "A", "1"), record(30, 0, 0, "A", "2"), record(30, 40, 0, "A", "3")},
          {},
          {record(100, 0, 0, "B", "1", true), record(100, 0, -50, "B", "2", true)},
          {}};
}

class ModelIntake : public ::testing::Test {
 protected:
  ElasticNetworkModel model;
  std::string console;

  // The reader's order, then the view's node preparation.
  void takeIn(std::vector<std::vector<XRKBackboneData>> chains, Vector3d centre) {
    testconsole::capture();
    model.addLineInfo("HEADER    TEST");
    model.savePdBHeaderLine("HEADER    TEST");
    model.enterPDBName("1TST");
    model.set_NMR_Exp(false);
    model.set_X_RAY_Temperature(287.5f);
    model.recieveChainList(chains);
    // This shifts the flat list that the previous call filled, so it has to come after it and
    // before the nodes are made.
    model.subtractVectorFromLocalPosition(centre);
    model.insertPureCoordList({{0, 0, 0}, {3, 0, 0}});
    model.setTotalAmountOfAtoms(1);
    model.calcDistances();
    // The later calls run even when this returns false, so they must cope with a model that has no
    // nodes.
    generated = model.generateRenderingBB();
    model.buildLightAtomList();
    model.calcMinMax();
    console = testconsole::captured();
  }

  bool generated = false;
};

TEST_F(ModelIntake, EmptyMiddleChainDoesNotStopTheLaterChains) {
  takeIn(chainsWithEmptyMiddle(), {10, 0, 0});
  ASSERT_TRUE(generated);
  EXPECT_NE(console.find("temperature set to: 287.5\n"), std::string::npos);
  EXPECT_NE(console.find("total number of coords: 5\n"), std::string::npos);
  EXPECT_NE(console.find("Length of array: 5\n"), std::string::npos);
  EXPECT_EQ(countOf(console, "new chain size: "), 4);
  EXPECT_EQ(countOf(console, "final chain reached so time to exit\n"), 2);  // once per walk

  // Distances in angstrom, in both chains.
  EXPECT_FLOAT_EQ(model.chainList[0][0].nextDistance, 3.0f);
  EXPECT_FLOAT_EQ(model.chainList[0][1].nextDistance, 4.0f);
  EXPECT_FLOAT_EQ(model.chainList[2][0].nextDistance, 5.0f);
  // The last node of a chain has no successor and keeps distance 0.
  EXPECT_EQ(model.chainList[2][1].nextDistance, 0.0f);

  // Centred node list, uncentred chains.
  EXPECT_EQ(model.backboneList[3].position, Vector3d(90, 0, 0));
  EXPECT_EQ(model.chainList[2][0].position, Vector3d(100, 0, 0));

  EXPECT_EQ(model.getAmountOfAtoms(), 5);
  EXPECT_EQ(model.threeN, 15);
  // Five nodes have 15 coordinates; get3N returns that less 6, not threeN itself.
  EXPECT_EQ(model.get3N(), 9);
  // Empty chains get no render models, so chain B is at index 1 here but at index 2 in chainList.
  ASSERT_EQ(model.chainRenderModels.size(), 2u);
  EXPECT_EQ(model.chainLengths, (std::vector<int>{3, 2}));
  const std::vector<XRKBackboneRenderingModel>& b = model.chainRenderModels[1];
  EXPECT_FLOAT_EQ(b[0].segmentLength, 50.0f);
  // A quaternion holds the sine of half the angle: for this quarter turn, sin 45 degrees, about
  // 0.707. The first segment of chain A already lies along +x, so it needs no turn and its w is 1.
  EXPECT_NEAR(b[0].orientation.y, std::sqrt(0.5), 1e-6);  // +x turned onto -z about +y
  EXPECT_EQ(model.chainRenderModels[0][0].orientation.w, 1.0);
  for (int i = 0; i < model.threeN; ++i) EXPECT_EQ(model.baseDisplacement[i], 0.0);
}

TEST_F(ModelIntake, NodesAreMadeFromTheCentredRecords) {
  takeIn(chainsWithEmptyMiddle(), {10, 0, 0});
  for (int i = 0; i < 5; ++i) {
    const Atom* node = model.getAtom(i);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->index, i);
    EXPECT_EQ(node->radius, 6.0f);
    EXPECT_EQ(node->info, "C Alpha");
    EXPECT_EQ(node->element, "C");
    EXPECT_EQ(node->eqForce, 1.0f);
    EXPECT_EQ(node->bFactor, 12.5);
    EXPECT_EQ(node->localPosition, model.backboneList[i].position);
    EXPECT_EQ(model.deformedPositions.at(i), node->localPosition);
  }
  EXPECT_EQ(model.getAtom(3)->residueColour, Vector3d(0, 1, 0));
  EXPECT_EQ(model.getAtom(3)->chainID, "B");
  EXPECT_EQ(model.getAtom(5), nullptr);
  // The centred nodes span x -10 to 90, y 0 to 40 and z -50 to 0. Each side is widened by the
  // radius 6 plus 0.1, so x runs from -16.1 to 96.1.
  EXPECT_EQ(model.minCorner, Vector3d(-16.1f, -6.1f, -56.1f));
  EXPECT_EQ(model.maxCorner, Vector3d(96.1f, 46.1f, 6.1f));
  EXPECT_EQ(model.findMaxCoord(), model.maxCorner);
}

// Two nodes are one too few. The refusal must leave the counts at 0 and the arrays unmade, and the
// lookups must still answer, with a null node and a zero corner.
TEST_F(ModelIntake, FewerThanThreeNodesAreRefused) {
  takeIn({{record(0, 0, 0, "A", "1"), record(30, 0, 0, "A", "2")}, {}}, {});
  EXPECT_FALSE(generated);
  EXPECT_NE(console.find("at least 3 nodes"), std::string::npos);
  EXPECT_EQ(model.getAmountOfAtoms(), 0);
  EXPECT_EQ(model.threeN, 0);
  EXPECT_EQ(model.get3N(), 0);
  EXPECT_TRUE(model.nodeRenderModels.empty());
  EXPECT_EQ(model.displacement, nullptr);
  EXPECT_TRUE(model.chainRenderModels.empty());
  EXPECT_EQ(model.getAtom(0), nullptr);
  EXPECT_TRUE(model.findMaxCoord().isZero());
}

TEST_F(ModelIntake, SecondChainListIsAppended) {
  testconsole::capture();
  model.recieveChainList({{record(1, 0, 0, "A", "1")}});
  model.recieveChainList({{record(2, 0, 0, "B", "1"), record(3, 0, 0, "B", "2")}});
  const std::string out = testconsole::captured();
  ASSERT_EQ(model.backboneList.size(), 3u);
  EXPECT_EQ(model.backboneList[0].chainID, "A");
  // Only the flat list grows; after two lists of one chain each, chainList still holds one chain.
  EXPECT_EQ(model.chainList.size(), 1u);
  EXPECT_NE(out.find("total number of coords: 3\n"), std::string::npos);
}

TEST(ModelSession, SessionNodesAreKeptAndBounded) {
  ElasticNetworkModel model;
  std::vector<Mass*> masses;
  // This local is destroyed before the model, which was declared earlier, so the model may only
  // borrow the pointer.
  Atom kept({1, 2, 3}, {}, "C Alpha", 6.0f, 0, masses, "C", "1", "ALA", "A");
  testconsole::capture();
  EXPECT_TRUE(model.setupAtomArrays(1));
  EXPECT_TRUE(model.addAtomToOriginalList(&kept, 0));
  // With room for one node, index 0 is the only valid place.
  EXPECT_FALSE(model.addAtomToOriginalList(&kept, 1));
  model.buildLightAtomList();
  const std::string out = testconsole::captured();
  EXPECT_NE(out.find("session XRK atoms to create: 1\n"), std::string::npos);
  EXPECT_EQ(model.getAtom(0), &kept);
  // On this path the deformed position starts at zero, although the node is at (1, 2, 3); nodes
  // made from chains start at their own position.
  EXPECT_TRUE(model.deformedPositions.at(0).isZero());
  EXPECT_EQ(model.findMinCoord(), Vector3d(-5.1f, -4.1f, -3.1f));
}

TEST(ModelState, ConstructionValuesAndAccessors) {
  struct FixedClock : sys::Clock {
    std::int64_t counter() override { return 0; }
    std::int64_t frequency() override { return 1234; }
  } clock;
  sys::setClock(&clock);
  ElasticNetworkModel model;
  // The local clock is withdrawn as soon as the model is built, so no pointer to it outlives the
  // test.
  sys::setClock(nullptr);
  EXPECT_EQ(XRKticksPerSecond, 1234);
  EXPECT_EQ(model.rc, 11.0f);
  EXPECT_EQ(model.temperature, 300.0f);
  EXPECT_EQ(model.amountSelected, -1);
  EXPECT_EQ(model.forceCoordIndex, 0);
  EXPECT_TRUE(model.allModes);
  EXPECT_TRUE(model.forcesShown);
  EXPECT_TRUE(model.fullSpheres);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(model.scaledForce[i], 0.0);
  model.setRc(11.5f);
  EXPECT_EQ(model.getRc(), 11.5f);
  EXPECT_EQ(ElasticNetworkModel("2ABC").nearestNodeDistance, 100000.0f);

  model.simStepRunning = true;
  // While a simulation step is running the change is refused and the flag keeps its value.
  EXPECT_FALSE(model.setChangingSimMode(true));
  EXPECT_FALSE(model.changingSimMode);
  model.simStepRunning = false;
  EXPECT_TRUE(model.setChangingSimMode(true));
  EXPECT_TRUE(model.changingSimMode);

  model.scaledForce[1] = 4.0;
  model.zeroF();
  EXPECT_EQ(model.scaledForce[1], 0.0);
  // The reset leaves the index at -1, not at the 0 it has after construction.
  EXPECT_EQ(model.forceCoordIndex, -1);
}

TEST_F(ModelIntake, ZeroForcesKeepsTheBaseDisplacement) {
  takeIn(chainsWithEmptyMiddle(), {});
  model.scaledForce[0] = 1.0;
  // Element 14 is the last of the 15 coordinates, so the clearing has to reach the very end of
  // each array.
  model.displacement[14] = 2.0;
  model.forceDisplacement[14] = 3.0;
  model.baseDisplacement[14] = 4.0;
  model.zeroForces();
  EXPECT_EQ(model.scaledForce[0], 0.0);
  EXPECT_EQ(model.displacement[14], 0.0);
  EXPECT_EQ(model.forceDisplacement[14], 0.0);
  EXPECT_EQ(model.baseDisplacement[14], 4.0);
}

// Supplies the OpenGL context that a display list needs; the other tests here run without one.
class ModelGL : public testgl::GLContextTest {};

TEST_F(ModelGL, InitCompilesTheCylinderList) {
  ElasticNetworkModel model;
  model.init();
  EXPECT_NE(model.cylinderQuadric, nullptr);
  EXPECT_EQ(glIsList(model.cylinderDisplayList), GL_TRUE);
  // An OpenGL error stays recorded until it is read, so this also catches one raised inside init.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
