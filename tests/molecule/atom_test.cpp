/*
 * Checks one atom and its mass point: construction, centring, contact spheres, forces, bounded
 * tables and the shared view matrix. The fixture builds an atom from fixed arguments, and each
 * test changes it through its setters and reads the result back. The atom enters its mass in the
 * list it is given, and that mass points at the atom's own local position, so the two move
 * together. Static values in SuperAtom are shared by all atoms, so a test that changes one has to
 * put it back.
 */
#include "molecule/atom.h"
#include "tests/support/console_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class AtomTest : public ::testing::Test {
 protected:
  std::vector<Mass*> masses;

  // Hands the fixture's mass list to the atom. GoogleTest makes a new fixture for each test, so
  // the list starts empty.
  std::unique_ptr<Atom> node(Vector3d position = {10, 20, 30}) {
    return std::make_unique<Atom>(position, Vector3d(0.5f, 0.5f, 0.5f), "C Alpha", 6.0f, 7, masses,
                                  "C", "  42 ", " ALA", "A ");
  }
};

TEST_F(AtomTest, ConstructionSetsTheRecord) {
  auto atom = node();
  EXPECT_EQ(atom->getPressed(), SimStateIdle);
  // Only the residue number loses its blanks: "  42 " becomes "42", while " ALA" and "A " keep
  // theirs.
  EXPECT_EQ(atom->getResidue(), "42");
  EXPECT_EQ(atom->getResidueName(), " ALA");
  EXPECT_EQ(atom->getChainID(), "A ");
  // The stored radius has the 15.2 taken off: 6 - 15.2 = -9.2.
  EXPECT_FLOAT_EQ(atom->vdwRadius, 6.0f - 15.2f);
  EXPECT_EQ(atom->getMyLocalPosition(), Vector3d(10, 20, 30));
  EXPECT_TRUE(atom->getMyDeformedPosition().isZero());
  EXPECT_EQ(atom->getCurrentArrowColour(), Vector3d(0, 1, 1));
  EXPECT_EQ(atom->getMyResidueColour(), Vector3d(200.0f / 255, 200.0f / 255, 200.0f / 255));
  for (int cell : atom->gridIndices) EXPECT_EQ(cell, -1);
  for (int i = 0; i < SuperAtom::kStateArraySize; ++i) EXPECT_EQ(atom->getStatePosition(i), 0);
  ASSERT_EQ(masses.size(), 1u);
  EXPECT_EQ(masses[0], atom->getMass());
  // The mass shares the atom's position by pointer, so moving one moves the other.
  EXPECT_EQ(atom->getMass()->getMyPostion(), atom->getMyLocalPositionPtr());
  EXPECT_FLOAT_EQ(atom->getMass()->mass, 0.09f);
}

TEST_F(AtomTest, CentringReplacesTheLocalPositionButKeepsTheFilePosition) {
  auto atom = node();
  // This shift is lost: the subtraction starts from the position given at construction, so x ends
  // as 10 - 1 = 9 and not 109.
  atom->incMyLocalPosition(100, 0, 0);
  atom->subtractVectorFromLocalPosition({1, 2, 3});
  EXPECT_EQ(atom->localPosition, Vector3d(9, 18, 27));
  EXPECT_EQ(atom->originalPosition, atom->localPosition);
  EXPECT_EQ(atom->filePosition, Vector3d(10, 20, 30));
  EXPECT_EQ(atom->getInitialPosition(), Vector3d(10, 20, 30));
}

TEST_F(AtomTest, DeformedContactSphereGrowsWithTheZoom) {
  auto atom = node({0, 0, 0});
  // Radius 6 and zoom 1: contact within 12, strictly.
  EXPECT_TRUE(atom->pointToSphereDeformed({11.99f, 0, 0}));
  // The limit fits 6 + 6 * zoom: 12 at zoom 1, and 15 at zoom 1.5. The distance is taken from the
  // deformed position, still zero here.
  EXPECT_FALSE(atom->pointToSphereDeformed({12, 0, 0}));
  atom->setCamZoom(1.5f);
  EXPECT_TRUE(atom->pointToSphereDeformed({14.99f, 0, 0}));
  EXPECT_FALSE(atom->pointToSphereDeformed({0, 15, 0}));
  // The plain test ignores the zoom.
  EXPECT_TRUE(atom->pointToSphere({0, 0, 5.99f}));
  EXPECT_FALSE(atom->pointToSphere({0, 0, 6}));
}

TEST_F(AtomTest, ConstraintMovesInsidePointsOntoTheSphere) {
  auto atom = node({0, 0, 0});
  atom->setMyDeformedPosition({1, 1, 1});
  atom->setCamZoom(1.5f);  // constraint radius 18
  // The point lies 4 above the centre (1, 1, 1), so it is pushed straight up to 1 + 18 = 19. A
  // point 18.5 away is already outside and comes back unchanged, and the centre itself has no
  // direction to be pushed in.
  const Vector3d moved = atom->constrainPointToSphereDeformed({1, 5, 1});
  EXPECT_TRUE(Vector3d::isEqual(moved, {1, 19, 1}, 1e-4f));
  EXPECT_EQ(atom->constrainPointToSphereDeformed({1, 19.5f, 1}), Vector3d(1, 19.5f, 1));
  EXPECT_EQ(atom->constrainPointToSphereDeformed({1, 1, 1}), Vector3d(1, 1, 1));  // centre stays
  EXPECT_TRUE(Vector3d::isEqual(atom->constrainPointToSphere({-1, 0, 0}), {-6, 0, 0}, 1e-5f));
}

TEST_F(AtomTest, ForceBookkeeping) {
  auto atom = node();
  atom->setEQForce(2.0f, 4.0f);
  EXPECT_EQ(atom->getEQForce(), 0.0f);
  atom->addAForce({0, 3, 4}, 5.0f);
  // An added force is not reported until saveForce has been called.
  EXPECT_FALSE(atom->hasForce());
  EXPECT_FALSE(atom->hasForceApplied());
  atom->saveForce();
  EXPECT_TRUE(atom->hasForce());
  atom->setEQForce(2.0f, 5.0f);
  EXPECT_FLOAT_EQ(atom->getEQForce(), 0.5f);
  atom->setSelected(true);
  EXPECT_TRUE(atom->hasForce());
  // Deselecting drops the force, while selecting kept it.
  atom->setSelected(false);
  EXPECT_TRUE(atom->getMyApplyingForce().isZero());
  EXPECT_FALSE(atom->hasForceApplied());
}

TEST_F(AtomTest, ModeListIsBoundedByTwentyIndices) {
  auto atom = node();
  int modes[21];
  for (int i = 0; i < 21; ++i) modes[i] = 100 + i;
  EXPECT_TRUE(atom->setArrayOfValues(modes, 20));
  // Slot 1 holds the count and the indices follow from slot 2, so the twentieth, 119, sits in slot
  // 21.
  EXPECT_EQ(atom->getStatePosition(1), 20);
  EXPECT_EQ(atom->getStatePosition(21), 119);
  testconsole::capture();
  EXPECT_FALSE(atom->setArrayOfValues(modes, 21));
  EXPECT_FALSE(atom->setStatePosition(22, 5));
  EXPECT_FALSE(testconsole::captured().empty());
  // A refused list leaves the earlier one whole, count included.
  EXPECT_EQ(atom->getStatePosition(1), 20);
  EXPECT_EQ(atom->getStatePosition(22), 0);
  // An empty list changes only the count.
  EXPECT_TRUE(atom->setArrayOfValues(modes, 0));
  // Slot 2 still holds the old 100, so a reader must go by the count and not by the slots'
  // contents.
  EXPECT_EQ(atom->getStatePosition(1), 0);
  EXPECT_EQ(atom->getStatePosition(2), 100);
}

TEST_F(AtomTest, SurfaceTablesRefuseEntriesPastTheirCapacity) {
  auto atom = node();
  // The table does not exist until the first entry is stored.
  EXPECT_EQ(atom->intersectionList, nullptr);
  for (int i = 0; i < SuperAtom::kMaxIntersections; ++i) ASSERT_TRUE(atom->storeIntersection(i));
  testconsole::capture();
  EXPECT_FALSE(atom->storeIntersection(5000));
  EXPECT_FALSE(testconsole::captured().empty());
  EXPECT_EQ(atom->amountOfIntersections, SuperAtom::kMaxIntersections);
  EXPECT_EQ(atom->intersectionList[999], 999);
}

TEST_F(AtomTest, ScalingUsesTheFilePositionAndBothRadii) {
  auto atom = node({10, 0, 0});
  // Both checked values are twice the starting ones: radius 6 gives 12 and x = 10 gives 20.
  atom->scaleAtom(2.0f, 3.0f);
  EXPECT_FLOAT_EQ(atom->getRadius(), 12.0f);
  EXPECT_EQ(atom->localPosition, Vector3d(20, 0, 0));
}

TEST_F(AtomTest, WorldPositionUsesTheSharedColumnMajorMatrix) {
  auto atom = node({1, 2, 3});
  double saved[16];
  std::copy(SuperAtom::matrix, SuperAtom::matrix + 16, saved);
  // Each group of four is a column, the last being the translation. For (1, 2, 3) the first two
  // columns swap x and y, giving (2 + 10, 1 + 20, 3 + 30) = (12, 21, 33).
  const double translateAndSwap[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  std::copy(translateAndSwap, translateAndSwap + 16, SuperAtom::matrix);
  EXPECT_EQ(atom->getMyWorldPosition(), Vector3d(12, 21, 33));
  // The matrix is static, so leaving the test's values in it would reach later tests.
  std::copy(saved, saved + 16, SuperAtom::matrix);
}

TEST(Mass, RestingMassStaysAndVelocityDecays) {
  Vector3d position(1, 2, 3);
  // The mass writes through this pointer, so the position has to outlive it.
  Mass m(&position);
  m.velocity = {1, 0, 0};
  m.Move();
  EXPECT_FLOAT_EQ(position.x, 1.6f);  // 0.6 * (1 + 1) / 2
  EXPECT_FLOAT_EQ(m.velocity.x, 0.1f);
  EXPECT_TRUE(m.amIMoving());
  m.velocity = {0.0009f, 0, 0};
  // The query also changes state: a speed it counts as rest is set to exactly zero.
  EXPECT_FALSE(m.amIMoving());
  EXPECT_TRUE(m.velocity.isZero());
}

TEST(Mass, SpringsAreUniqueAndCopiedDeeply) {
  Vector3d position;
  Mass m(1, 2, 3, &position);
  EXPECT_FLOAT_EQ(m.mass, 0.9f);
  m.addSpring(4);
  // Adding an index twice stores it once, hence two springs after three calls.
  m.addSpring(4);
  m.addSpring(9);
  ASSERT_EQ(m.amountOfSprings, 2);
  Mass copy(m);
  // Shifts every spring index of the copy by 10, so 4 and 9 become 14 and 19. The original keeps
  // 9, which shows that the arrays are separate.
  copy.updateMass(10);
  EXPECT_EQ(m.springs[1], 9);
  EXPECT_EQ(copy.springs[1], 19);
  m = copy;
  EXPECT_EQ(m.springs[0], 14);
  EXPECT_NE(m.springs, copy.springs);
}

}  // namespace
