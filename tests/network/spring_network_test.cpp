/*
 * Checks how springs are made from node positions and what is built on them. The neighbour search
 * is held against a plain test of all pairs; whole networks then go through the connected list,
 * the Hessian and the eigenvalue calculation, in that order. Nodes are given in angstrom and
 * stored at ten times that, so a cutoff of 11 reaches 110 scene units. Coincident nodes and
 * networks too small to have modes are the edge cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "network/modes/neighbour_search.h"
#include "platform/ui/scripted_prompter.h"
#include "tests/support/console_capture.h"
#include "network_fixture.h"

namespace {

using testnet::makeNetwork;
using testnet::nodesAt;

// The reference answer: lists hold both directions, in rising j, with the distance strictly below
// the cutoff. A distance that is not a number compares false, so such a node gets an empty list
// and stands in no other.
std::vector<std::vector<int>> allPairs(const std::vector<Vector3d>& p, float cutoff) {
  std::vector<std::vector<int>> result(p.size());
  for (std::size_t i = 0; i < p.size(); ++i)
    for (std::size_t j = 0; j < p.size(); ++j)
      if (i != j && p[i].euclideanDistance(p[j]) < cutoff) result[i].push_back(static_cast<int>(j));
  return result;
}

TEST(NeighbourSearch, FindsExactlyThePairsOfTheAllPairsTest) {
  std::mt19937 engine(7);
  std::uniform_real_distribution<float> coordinate(-200.0f, 200.0f);
  struct Case {
    const char* name;
    std::vector<Vector3d> points;
    float cutoff;
  };
  std::vector<Case> cases;
  std::vector<Vector3d> cloud;
  for (int i = 0; i < 400; ++i) cloud.emplace_back(coordinate(engine), coordinate(engine), coordinate(engine));
  // Point 400 repeats point 3. At distance 0 they count as neighbours here; leaving them without a
  // spring is the network's task.
  cloud.push_back(cloud[3]);                                                    // a coincident pair
  cloud.emplace_back(cloud[5].x + 110.0f, cloud[5].y, cloud[5].z);              // exactly at the cutoff
  cloud.emplace_back(cloud[6].x + std::nextafter(110.0f, 0.0f), cloud[6].y, cloud[6].z);  // just inside
  cases.push_back({"dense cloud", cloud, 110.0f});
  // Cells of the cutoff's size would number about 143,000 along x and y alike (1e7 / 70). Only the
  // first and last points, 5 apart, are neighbours.
  cases.push_back({"sparse: grid cells widened", {{0, 0, 0}, {1e7f, 0, 0}, {1e7f, 1e7f, 5}, {3, 4, 0}}, 70.0f});
  cases.push_back({"one line of nodes", {{0, 0, 0}, {60, 0, 0}, {120, 0, 0}, {180, 0, 0}}, 70.0f});
  cases.push_back({"a node that is not a number",
                   {{0, 0, 0}, {std::numeric_limits<float>::quiet_NaN(), 0, 0}, {50, 0, 0}},
                   70.0f});
  // 0 < 0 is false, so even coincident points find nothing.
  cases.push_back({"cutoff not positive", {{0, 0, 0}, {0, 0, 0}}, 0.0f});
  cases.push_back({"infinite cutoff", {{0, 0, 0}, {1e30f, 0, 0}, {-1e30f, 0, 0}}, INFINITY});
  for (const Case& c : cases)
    EXPECT_EQ(network::findNeighbours(c.points, c.cutoff), allPairs(c.points, c.cutoff)) << c.name;
}

TEST(SpringNetwork, TwoNodesThirtyEightApartAreOneSpring) {
  // The third node is far from both: a list of only itself.
  auto model = makeNetwork(nodesAt({{0, 0, 0}, {3.8, 0, 0}, {0, 0, 50}}), 11.0f);
  EXPECT_EQ(model->rc, 11.0f);  // the springs reach 110 scene units; Rc stays in angstrom
  // One spring counts twice, once from each end.
  EXPECT_EQ(model->springCount, 2);
  ASSERT_EQ(model->nodes[0]->amountOfConnectedAtoms, 2);
  EXPECT_EQ(model->nodes[0]->connectedAtoms[0], model->nodes[0]);  // itself first
  EXPECT_EQ(model->nodes[0]->connectedAtoms[1], model->nodes[1]);
  EXPECT_EQ(model->nodes[2]->amountOfConnectedAtoms, 1);
  ASSERT_NE(model->modeIndices, nullptr);

  ASSERT_TRUE(model->constructHessianMatrix(ui::progress()));
  // The spring lies along x with unit direction (1, 0, 0), so only the xx entries are filled: +1
  // in node 0's own block, -1 in the block shared with node 1.
  const double expected[3][6] = {{1, 0, 0, -1, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) EXPECT_EQ(model->hessian[r][c], expected[r][c]) << r << "," << c;
  for (int c = 0; c < 9; ++c) EXPECT_EQ(model->hessian[6][c], 0.0);  // the lonely node
}

TEST(SpringNetwork, NodesExactlyAtTheCutoffAreNotNeighbours) {
  // Centred on the origin, so the scene positions stay exact: nodes 0 and 1
  // are 110 scene units apart.
  auto model = makeNetwork(nodesAt({{-5.5, 0, 0}, {5.5, 0, 0}, {0, 8, 0}, {0, -8, 0}}), 11.0f);
  const Atom& first = *model->nodes[0];
  ASSERT_EQ(first.localPosition.euclideanDistance(model->nodes[1]->localPosition), 110.0f);
  // Itself and nodes 2 and 3, which lie sqrt(5.5² + 8²) = 9.71 Å away, inside the 11 Å.
  ASSERT_EQ(first.amountOfConnectedAtoms, 3);
  EXPECT_EQ(first.connectedAtoms[1], model->nodes[2]);
  EXPECT_EQ(first.connectedAtoms[2], model->nodes[3]);
}

TEST(SpringNetwork, CoincidentNodesGetNoSpringAndAreNamed) {
  ui::ScriptedPrompter prompter;
  testconsole::capture();
  auto model = makeNetwork(nodesAt({{0, 0, 0}, {3.8, 0, 0}, {3.8, 0, 0}, {3.8, 3.8, 0}}), 11.0f);
  const std::string console = testconsole::captured();
  EXPECT_NE(console.find("nodes 1 (GLY 2 chain A) and 2 (GLY 3 chain A) are at the same position: no spring "
                         "between them"),
            std::string::npos)
      << console;
  EXPECT_EQ(model->springCount, 10);  // six pairs less the coincident one, from both ends
  for (int e = 0; e < model->nodes[1]->amountOfConnectedAtoms; ++e)
    EXPECT_NE(model->nodes[1]->connectedAtoms[e], model->nodes[2]);

  // A spring of length zero has no direction; dividing by that length would spread NaN through the
  // matrix and the eigenvalues.
  ASSERT_TRUE(model->constructHessianMatrix(ui::progress()));
  for (int r = 0; r < model->threeN; ++r)
    for (int c = 0; c < model->threeN; ++c) ASSERT_TRUE(std::isfinite(model->hessian[r][c])) << r << "," << c;
  EXPECT_TRUE(model->calculateEigen(ui::progress()));
}

TEST(SpringNetwork, FewerThanThreeNodesAreRefusedBeforeAnyModeArray) {
  // 3N - 6 modes would be -6, -3 and 0 for these counts, so no mode array can be sized from them.
  for (std::size_t count : {0u, 1u, 2u}) {
    ui::ScriptedPrompter prompter;
    std::vector<std::vector<double>> positions = {{0, 0, 0}, {3.8, 0, 0}};
    positions.resize(count);
    auto model = makeNetwork(nodesAt(positions), 11.0f, false);
    EXPECT_FALSE(model->buildConnectedList()) << count;
    EXPECT_FALSE(model->constructHessianMatrix(ui::progress()));
    EXPECT_FALSE(model->calculateEigen(ui::progress()));
    EXPECT_FALSE(model->setupBlankArrays());
    model->calculateForceScaler(1.0f, false);
    EXPECT_EQ(model->modeIndices, nullptr);
    EXPECT_EQ(model->hessian, nullptr);
    EXPECT_EQ(model->inverseEigenvalues, nullptr);
    EXPECT_EQ(model->modeCompliance, nullptr);
    EXPECT_EQ(model->responseMatrix, nullptr);
    EXPECT_FALSE(model->setupComplete());
    // One message for the whole series of refused calls, not one for each.
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].caption, "Elastic Network Setup Error");
  }
}

}  // namespace
