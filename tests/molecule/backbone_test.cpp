/*
 * Checks the distances and the copying of a backbone trace without drawing it, so init() is not
 * called. Positions are in scene units, ten to the Ångström, and calcDistances() stores with each
 * node the distance to the next.
 */
#include "molecule/backbone.h"

#include <gtest/gtest.h>

namespace {

TEST(Backbone, DistancesAreInAngstromAndSurviveCentring) {
  Backbone backbone;
  backbone.addCoord(Vector3d(0.0f, 0.0f, 0.0f), "A");
  backbone.addCoord(Vector3d(38.0f, 0.0f, 0.0f), "A");
  // The step from the second node is (0, 30, 40), 50 units long, hence 5.0 Å.
  backbone.addCoord(Vector3d(38.0f, 30.0f, 40.0f), "B");
  backbone.calcDistances();
  const auto& nodes = backbone.getNodes();
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_FLOAT_EQ(nodes[0].distance, 3.8f);
  // A jump between chains is measured like any other pair.
  EXPECT_FLOAT_EQ(nodes[1].distance, 5.0f);
  EXPECT_EQ(nodes[2].distance, 0.0f) << "the last node has no successor";

  backbone.subtractVectorFromLocalPosition(Vector3d(10.0f, -20.0f, 5.0f));
  // The list was fetched before the shift and shows it, so it refers to the live nodes.
  EXPECT_EQ(nodes[2].position, Vector3d(28.0f, 50.0f, 35.0f));
  backbone.calcDistances();
  EXPECT_FLOAT_EQ(nodes[0].distance, 3.8f);
  EXPECT_FLOAT_EQ(nodes[1].distance, 5.0f);
}

TEST(Backbone, CopiesShareTheDisplayListsAndCopyTheNodes) {
  Backbone backbone;
  // The list numbers are arbitrary, as nothing is drawn with them.
  backbone.cylinderList = 7;
  backbone.sphereList = 8;
  backbone.addCoord(Vector3d(1.0f, 2.0f, 3.0f), "C");
  const Backbone copy(backbone);
  backbone.addCoord(Vector3d(), "D");
  EXPECT_EQ(copy.cylinderList, 7u);
  EXPECT_EQ(copy.sphereList, 8u);
  ASSERT_EQ(copy.getNodes().size(), 1u);
  EXPECT_EQ(copy.getNodes()[0].chainID, "C");
}

}  // namespace
