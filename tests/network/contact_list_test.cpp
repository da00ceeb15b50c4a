/*
 * Checks how the elastic network tracks the nodes being pushed and how it finds the node under a
 * probe point. The first fixture works on the contact list, which holds pointers to the model's
 * own nodes, so entering or removing a node is seen both in the list and in the node's force
 * fields. The derived fixture first publishes the deformed positions, because the search reads
 * those and not the displacements. Tests that change the zoom or the displacements therefore
 * publish again before they probe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hand_model.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

namespace {

class ContactList : public ::testing::Test {
 protected:
  std::unique_ptr<ElasticNetworkModel> model = testnet::makeHandModel();
  Atom* node(int i) { return model->nodes[i]; }
  // Sets the fields that removal has to clear, but does not enter the node in the list; tests do
  // that separately.
  void pushForces(int i) {
    node(i)->selected = true;
    node(i)->hapticForce = Vector3d(1.0f, 0.0f, 0.0f);
    node(i)->savedForce = Vector3d(0.0f, 1.0f, 0.0f);
  }
  static bool cleared(const Atom* a) {
    return !a->selected && a->hapticForce.isZero() && a->savedForce.isZero();
  }
};

TEST_F(ContactList, KeepsOneEntryPerIndexInOrderOfFirstPush) {
  model->addAtomToList(node(3));
  model->addAtomToList(node(1));
  model->addAtomToList(node(3));
  model->addAtomToList(nullptr);
  EXPECT_EQ(model->getContactList(), (std::vector<Atom*>{node(3), node(1)}));
  std::vector<Mass*> masses;
  // A different object with the index of node 1: it counts as added already, so entries are
  // matched by index and not by address.
  Atom twin(Vector3d(), Vector3d(), "C Alpha", 6.0f, 1, masses, "C", "2", "ALA", "A");
  EXPECT_TRUE(model->checkAdded(twin));
  model->addAtomToList(&twin);
  EXPECT_EQ(model->getContactList().size(), 2u);
}

// Taking out the middle one of 4, 2, 5 must keep the order of the others.
TEST_F(ContactList, RemovingClearsThePushedForcesOfTheFirstMatch) {
  for (int i : {4, 2, 5}) {
    pushForces(i);
    model->addAtomToList(node(i));
  }
  node(2)->oldKcalForce = Vector3d(0.0f, 0.0f, 3.0f);
  EXPECT_TRUE(model->removeAtomFromList(2));
  EXPECT_TRUE(cleared(node(2)));
  EXPECT_EQ(node(2)->oldKcalForce, Vector3d(0.0f, 0.0f, 3.0f));  // the kept force stays
  EXPECT_EQ(model->getContactList(), (std::vector<Atom*>{node(4), node(5)}));
}

TEST_F(ContactList, RemovingAMissingIndexChangesNothing) {
  pushForces(4);
  model->addAtomToList(node(4));
  // Node 0 has forces but is not listed, so a failed removal that cleared it anyway would be
  // noticed.
  pushForces(0);
  EXPECT_FALSE(model->removeAtomFromList(0));
  EXPECT_FALSE(model->removeAtomFromList(-1));
  EXPECT_FALSE(cleared(node(0)));
  EXPECT_FALSE(cleared(node(4)));
  EXPECT_EQ(model->getContactList(), (std::vector<Atom*>{node(4)}));
}

TEST_F(ContactList, DeselectAllEmptiesTheListAndKeepsDisplacements) {
  for (int i : {0, 5}) {
    pushForces(i);
    model->addAtomToList(node(i));
  }
  // Entry 4 is the y coordinate of node 1 (3 x 1 + 1).
  model->displacement[4] = 0.5;
  model->deselectAll();
  EXPECT_TRUE(model->getContactList().empty());
  EXPECT_TRUE(cleared(node(0)));
  EXPECT_TRUE(cleared(node(5)));
  EXPECT_EQ(model->displacement[4], 0.5);
}

TEST_F(ContactList, AddForceVectorPushesEveryListedNode) {
  model->addAtomToList(node(4));
  model->addAtomToList(node(1));
  model->addForceVector(Vector3d(0.0f, 2.0f, 0.0f));
  // The nodes receive the negated vector: (0, 2, 0) arrives as (0, -2, 0).
  EXPECT_EQ(node(4)->appliedForce, Vector3d(0.0f, -2.0f, 0.0f));
  EXPECT_EQ(node(1)->appliedForce, Vector3d(0.0f, -2.0f, 0.0f));
  // The index belongs to the last node pushed: 3 x 1 for node 1, not 12 for node 4.
  EXPECT_EQ(model->forceCoordIndex, 3);
}

// Nodes 38 scene units apart, contact reach 6 x camZoom + 6 = 12.
class CollisionCheck : public ContactList {
 protected:
  void SetUp() override { model->updateDeformables(); }
};

TEST_F(CollisionCheck, FindsTheLowestIndexAmongOverlappingSpheres) {
  // Nodes 4 and 1 are put 5 units either side of node 2, so all three spheres hold the probe and
  // the lowest index decides.
  model->deformedPositions.set(4, model->deformedPositions.at(2) + Vector3d(5.0f, 0.0f, 0.0f));
  model->deformedPositions.set(1, model->deformedPositions.at(2) + Vector3d(-5.0f, 0.0f, 0.0f));
  bool hit = false;
  EXPECT_EQ(model->collisionCheck(model->deformedPositions.at(2), hit), node(1));
  EXPECT_TRUE(hit);
  // Only the published position was moved above, so the hit itself must have copied it into the
  // node.
  EXPECT_EQ(node(1)->deformedPosition, model->deformedPositions.at(1));
}

TEST_F(CollisionCheck, AMissLeavesTheHitFlagAndAPointOnTheSphereMisses) {
  bool hit = false;
  // Halfway between two nodes, 19 units from each and beyond the reach of 12.
  EXPECT_EQ(model->collisionCheck(Vector3d(19.0f, 0.0f, 0.0f), hit), nullptr);
  EXPECT_FALSE(hit);
  // Exactly 12 from node 1: the boundary itself is outside.
  EXPECT_EQ(model->collisionCheck(Vector3d(38.0f, 12.0f, 0.0f), hit), nullptr);
  EXPECT_FALSE(hit);
  EXPECT_EQ(model->collisionCheck(Vector3d(38.0f, 11.5f, 0.0f), hit), node(1));
  EXPECT_TRUE(hit);
}

TEST_F(CollisionCheck, UsesThePublishedZoom) {
  model->setMyCurrentZoom(1.5f);
  model->updateDeformables();
  bool hit = false;
  // At zoom 1.5 the reach is 6 x 1.5 + 6 = 15, so 14.5 hits; at zoom 1 it would miss.
  EXPECT_EQ(model->collisionCheck(Vector3d(38.0f, 14.5f, 0.0f), hit), node(1));
}

// The search reads the reach published beside each position, never the
// node; at every zoom it must still find exactly what the nodes' own sphere
// test finds, just inside and just outside each sphere, deformed or not.
TEST_F(CollisionCheck, FindsWhatTheNodesOwnSphereTestFindsAtEveryZoom) {
  for (int i = 0; i < model->amountOfAtoms; ++i) model->displacement[3 * i + 1] = 0.5 * i;
  for (float zoom : {1.0f, 1.25f, 1.5f}) {
    SCOPED_TRACE(zoom);
    model->setMyCurrentZoom(zoom);
    model->updateDeformables();
    const double reach = 6.0 * zoom + 6.0;
    for (int i = 0; i < model->amountOfAtoms; ++i)
      for (double off : {reach - 0.01, reach + 0.01, -(reach - 0.01)}) {
        const Vector3d probe = node(i)->deformedPosition + Vector3d(0.0f, static_cast<float>(off), 0.0f);
        // The reference answer is a plain scan that stops at the first match, which gives the same
        // lowest-index rule as the search.
        Atom* expected = nullptr;
        for (int j = 0; j < model->amountOfAtoms && expected == nullptr; ++j)
          if (node(j)->pointToSphereDeformed(probe)) expected = node(j);
        bool hit = false;
        EXPECT_EQ(model->collisionCheck(probe, hit), expected) << "node " << i << " offset " << off;
        EXPECT_EQ(hit, expected != nullptr);
      }
  }
}

}  // namespace
