// What a buffered model frame draws, worked out without GL: one sphere per
// node with the sizes and colours of the display-list frame, tubes that are
// the cylinder list's slices on each segment facing outwards, and each
// spring once.
#include "network/render/frame_geometry.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "tests/support/console_capture.h"

namespace {

// Two chains on a bent line, close enough for springs between neighbours.
std::unique_ptr<ElasticNetworkModel> twoChains() {
  std::vector<std::vector<XRKBackboneData>> chains(2);
  for (int i = 0; i < 9; ++i) {
    XRKBackboneData node;
    node.position = Vector3d(38.0f * i, 10.0f * (i % 3), -25.0f * (i % 2));
    node.chainID = i < 5 ? "A" : "B";
    node.resName = "ALA";
    node.resSeq = std::to_string(i + 1);
    chains[i < 5 ? 0 : 1].push_back(node);
  }
  auto model = std::make_unique<ElasticNetworkModel>();
  testconsole::capture();
  model->recieveChainList(chains);
  model->calcDistances();
  model->generateRenderingBB();
  model->buildLightAtomList();
  model->buildConnectedList();
  testconsole::captured();
  model->networkLoaded = true;
  model->updateBackboneAngles();
  return model;
}

Vector3d at(const std::vector<float>& v, std::size_t i) { return Vector3d(v[i], v[i + 1], v[i + 2]); }

TEST(FrameGeometry, OneSphereAtEveryNodeSizedAndColouredAsTheListsDrawIt) {
  auto model = twoChains();
  model->nodes[3]->residueColour = Vector3d(0.1f, 0.2f, 0.3f);
  model->currentZoom = 1.25f;
  FrameGeometry g;
  for (bool full : {true, false}) {
    model->setRenderingSpheres(full);
    fillBackboneGeometry(*model, g);
    ASSERT_EQ(g.sphereCount(), 9u);
    for (std::size_t n = 0; n < 9; ++n)
      for (std::size_t corner = 0; corner < 4; ++corner) {
        const std::size_t base = (4 * n + corner) * FrameGeometry::kSphereFloats;
        EXPECT_TRUE(at(g.sphereCorners, base) == model->framePositions[n]);
        EXPECT_FLOAT_EQ(g.sphereCorners[base + 5], 6.0f * 1.25f * (full ? 1.0f : 0.3f));
        EXPECT_FLOAT_EQ(g.sphereCorners[base + 9], 0.5f);
      }
  }
  const std::size_t third = 3 * 4 * FrameGeometry::kSphereFloats;
  EXPECT_TRUE(at(g.sphereCorners, third + 6) == Vector3d(0.1f, 0.2f, 0.3f));
}

// A tube joins each node to the next of its chain, never across chains; its
// vertices lie at radius 2 from the segment, and every triangle faces away
// from the axis.
TEST(FrameGeometry, TubesRunAlongEachChainSegmentAndFaceOutwards) {
  auto model = twoChains();
  FrameGeometry g;
  fillBackboneGeometry(*model, g);
  const std::size_t perTube = 16;  // 8 slices at each end
  ASSERT_EQ(g.tubeVertices.size(), 7 * perTube * FrameGeometry::kTubeFloats);  // 4 + 3 segments
  ASSERT_EQ(g.tubeIndices.size(), 7u * 48u);
  const std::vector<std::pair<int, int>> segments = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}};
  for (std::size_t t = 0; t < segments.size(); ++t) {
    const Vector3d a = model->framePositions[segments[t].first];
    const Vector3d b = model->framePositions[segments[t].second];
    const Vector3d axis = Vector3d::normalize(b - a);
    for (std::size_t k = 0; k < perTube; ++k) {
      const std::size_t base = (t * perTube + k) * FrameGeometry::kTubeFloats;
      const Vector3d v = at(g.tubeVertices, base);
      const Vector3d normal = at(g.tubeVertices, base + 3);
      const Vector3d end = k % 2 == 0 ? a : b;
      EXPECT_NEAR(Vector3d::dotProduct(v - end, axis), 0.0f, 1e-3f) << "tube " << t << " vertex " << k;
      EXPECT_NEAR((v - end).size(), 2.0f, 1e-3f);
      EXPECT_NEAR(Vector3d::dotProduct(normal, axis), 0.0f, 1e-5f);
      EXPECT_TRUE(Vector3d::isEqual(end + normal * 2.0f, v, 1e-3f));
    }
  }
  for (std::size_t i = 0; i < g.tubeIndices.size(); i += 3) {
    const Vector3d p0 = at(g.tubeVertices, g.tubeIndices[i] * FrameGeometry::kTubeFloats);
    const Vector3d p1 = at(g.tubeVertices, g.tubeIndices[i + 1] * FrameGeometry::kTubeFloats);
    const Vector3d p2 = at(g.tubeVertices, g.tubeIndices[i + 2] * FrameGeometry::kTubeFloats);
    const Vector3d outward = at(g.tubeVertices, g.tubeIndices[i] * FrameGeometry::kTubeFloats + 3);
    EXPECT_GT(Vector3d::dotProduct(Vector3d::crossProduct(p1 - p0, p2 - p0), outward), 0.0f) << "triangle " << i / 3;
  }
}

// The lines renderSprings draws, as a set of node pairs: each once here.
TEST(FrameGeometry, EachSpringOnceAndNoneOfANodeToItself) {
  auto model = twoChains();
  std::set<std::pair<int, int>> drawn;
  for (int i = 0; i + 1 < model->amountOfAtoms; ++i)
    for (int k = 0; k < model->nodes[i]->amountOfConnectedAtoms; ++k) {
      const int j = model->nodes[i]->connectedAtoms[k]->index;
      if (j != i) drawn.insert({std::min(i, j), std::max(i, j)});
    }
  ASSERT_GT(drawn.size(), 8u);
  const std::vector<unsigned int> pairs = springPairs(*model);
  ASSERT_EQ(pairs.size(), 2 * drawn.size());
  std::set<std::pair<int, int>> buffered;
  for (std::size_t i = 0; i < pairs.size(); i += 2) buffered.insert({pairs[i], pairs[i + 1]});
  EXPECT_EQ(buffered, drawn);

  FrameGeometry g;
  fillNodePositions(*model, g);
  ASSERT_EQ(g.nodePositions.size(), 27u);
  EXPECT_TRUE(at(g.nodePositions, 3 * 8) == model->framePositions[8]);
}

}  // namespace
