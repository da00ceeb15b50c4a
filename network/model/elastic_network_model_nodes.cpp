/*
 * Turns the stored chains into drawing records and network nodes. For a freshly read structure,
 * calcDistances fills the gaps between chain neighbours, generateRenderingBB sizes the arrays and
 * derives the segments from those gaps, and buildLightAtomList then makes the atoms from the
 * records. A session takes another path: setupAtomArrays opens empty slots, addAtomToOriginalList
 * fills them, and sessionNodesMade turns buildLightAtomList into a no-op. Both paths set the rest
 * positions and restart passesSinceMotion, and the corner methods read whichever nodes result.
 */
#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>

#include "molecule/atom.h"
#include "molecule/scene_units.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

namespace {

constexpr float kNodeRadius = 6.0f;
constexpr std::size_t kMinimumNodes = 3;  // fewer leave no non-rigid mode

// The reader opens a new chain at every TER line, so two TER lines in a row
// leave an empty chain in the middle, which is skipped; only a trailing one
// marks the end.
void noteEmptyChain(std::size_t chain, std::size_t chainCount) {
  if (chain + 1 == chainCount) console::line() << "final chain reached so time to exit";
}

float narrow(double value) { return static_cast<float>(value); }

// The lower (side -1) or upper (side +1) corner of the node spheres, widened
// by 0.1; radius null means each node's own.
Vector3d nodeBound(const std::vector<Atom*>& nodes, int count, int side, const float* radius) {
  double extreme[3] = {0.0, 0.0, 0.0};
  bool first = true;
  for (int i = 0; static_cast<std::size_t>(i) < nodes.size() && i < count; ++i) {
    // Slots opened by setupAtomArrays stay null until an atom is put in.
    if (nodes[i] == nullptr) continue;
    const double r = radius != nullptr ? *radius : nodes[i]->radius;
    for (unsigned a = 0; a < 3; ++a) {
      const double value = nodes[i]->localPosition[a] + side * r;
      // The first node found seeds the extremes, so the initial zeros cannot pull the box towards
      // the origin.
      extreme[a] = first ? value : (side < 0 ? std::min(extreme[a], value) : std::max(extreme[a], value));
    }
    first = false;
  }
  if (first) return Vector3d();
  // A single node at x = 2 with radius 6 gives 2 - 6 - 0.1 = -4.1 for the lower corner and 2 + 6 +
  // 0.1 = 8.1 for the upper.
  return {narrow(extreme[0] + side * 0.1), narrow(extreme[1] + side * 0.1), narrow(extreme[2] + side * 0.1)};
}

}  // namespace

void ElasticNetworkModel::calcDistances() {
  for (std::size_t c = 0; c < chainList.size(); ++c) {
    std::vector<XRKBackboneData>& chain = chainList[c];
    if (chain.empty()) {
      noteEmptyChain(c, chainList.size());
      continue;
    }
    // Stops one short of the end: the last node has no successor and keeps the nextDistance it
    // came with.
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
      const Vector3d here = chain[k].position / static_cast<float>(kSceneUnitsPerAngstrom);
      const Vector3d next = chain[k + 1].position / static_cast<float>(kSceneUnitsPerAngstrom);
      chain[k].nextDistance = here.euclideanDistance(next);
    }
  }
}

bool ElasticNetworkModel::generateRenderingBB() {
  const std::size_t n = backboneList.size();
  // Tested before anything is released, so a refused structure leaves the earlier records and
  // counts as they were.
  if (n < kMinimumNodes) {
    console::line(console::Warning) << "an elastic network needs at least " << kMinimumNodes
                                    << " nodes; this structure has " << n;
    return false;
  }
  releaseRenderingRecords();
  amountOfAtoms = static_cast<int>(n);
  threeN = 3 * amountOfAtoms;
  // This is 3N - 6, the degrees of freedom left without the six rigid motions: 100 nodes give
  // threeN = 300 and 294 modes.
  modeCount = (amountOfAtoms - 2) * 3;
  nodeRenderModels.resize(n);
  // make_unique zeroes these arrays, so the network starts undisplaced.
  displacement = std::make_unique<double[]>(threeN);
  baseDisplacement = std::make_unique<double[]>(threeN);
  forceDisplacement = std::make_unique<double[]>(threeN);
  console::line() << "Length of array: " << n;
  for (std::size_t i = 0; i < n; ++i) nodeRenderModels[i].position = backboneList[i].position;

  for (std::size_t c = 0; c < chainList.size(); ++c) {
    const std::vector<XRKBackboneData>& chain = chainList[c];
    console::line() << "new chain size: " << chain.size();
    if (chain.empty()) {
      noteEmptyChain(c, chainList.size());
      continue;
    }
    std::vector<XRKBackboneRenderingModel> records(chain.size());
    for (std::size_t j = 0; j < chain.size(); ++j) {
      records[j].position = chain[j].position;
      // The last node gets a position but no cylinder; its segmentLength stays 0.
      if (j + 1 == chain.size()) break;
      records[j].orientation = segmentOrientation(chain[j].position, chain[j + 1].position);
      // Converts angstrom back to scene units, so calcDistances must have run first or the
      // cylinders have no length.
      records[j].segmentLength = narrow(chain[j].nextDistance * kSceneUnitsPerAngstrom);
    }
    // Empty chains add no entry, so an index here need not match chainList: chains of 3, 0 and 2
    // nodes give the lengths 3 and 2.
    chainRenderModels.push_back(std::move(records));
    chainLengths.push_back(static_cast<int>(chain.size()));
  }
  return true;
}

void ElasticNetworkModel::buildLightAtomList() {
  // Atoms supplied by a session must not be replaced by ones built from the backbone.
  if (sessionNodesMade) return;
  releaseNodes();
  nodes.resize(amountOfAtoms);
  // madeNodes owns the atoms, while nodes holds plain pointers to them under the same index; the
  // two must be released together.
  madeNodes.resize(amountOfAtoms);
  for (int i = 0; i < amountOfAtoms; ++i) {
    // Relies on generateRenderingBB having set amountOfAtoms to the length of both backboneList
    // and nodeRenderModels.
    const XRKBackboneData& record = backboneList[i];
    std::vector<Mass*> masses;
    madeNodes[i] = std::make_unique<Atom>(nodeRenderModels[i].position, Vector3d(0.5f, 0.5f, 0.5f), "C Alpha",
                                          kNodeRadius, i, masses, "C", record.resSeq, record.resName, record.chainID);
    Atom* node = madeNodes[i].get();
    node->init();
    // Nucleotide nodes are built with the same "C Alpha" label and radius, so the green residue
    // colour marks them.
    if (record.nucleicAcid) node->residueColour = Vector3d(0.0f, 1.0f, 0.0f);
    node->bFactor = record.bFactor;
    node->eqForce = 1.0f;
    nodes[i] = node;
  }
  std::vector<Vector3d> rest(amountOfAtoms);
  std::vector<double> reach(amountOfAtoms);
  for (int i = 0; i < amountOfAtoms; ++i) {
    rest[i] = nodes[i]->localPosition;
    reach[i] = SuperAtom::contactReach(nodes[i]->camZoom, nodes[i]->radius);
  }
  deformedPositions.assign(rest, reach);
  passesSinceMotion = 0;
  reserveContactList();
}

void ElasticNetworkModel::calcMinMax() {
  // With no first node to take the radius from, the corners keep their previous values.
  if (nodes.empty() || amountOfAtoms == 0 || nodes[0] == nullptr) return;
  // All nodes share one radius; the first node's stands for all.
  const float sharedRadius = nodes[0]->radius;
  minCorner = nodeBound(nodes, amountOfAtoms, -1, &sharedRadius);
  maxCorner = nodeBound(nodes, amountOfAtoms, +1, &sharedRadius);
}

// Unlike calcMinMax, these two use the radius of each node and return the corner without storing
// it.
Vector3d ElasticNetworkModel::findMinCoord() const { return nodeBound(nodes, amountOfAtoms, -1, nullptr); }
Vector3d ElasticNetworkModel::findMaxCoord() const { return nodeBound(nodes, amountOfAtoms, +1, nullptr); }

Vector3d ElasticNetworkModel::getMidPoint() const { return midPoint; }

bool ElasticNetworkModel::setupAtomArrays(int n) {
  // A negative count would become a huge size in assign; zero is accepted and gives an empty
  // network.
  if (n < 0) {
    console::line(console::Warning) << "session XRK atom count " << n << " is not valid";
    return false;
  }
  releaseNodes();
  amountOfAtoms = n;
  console::line() << "session XRK atoms to create: " << n;
  nodes.assign(n, nullptr);
  deformedPositions.assign(n, Vector3d());
  passesSinceMotion = 0;
  reserveContactList();
  // From here on buildLightAtomList returns at once and leaves these slots alone.
  sessionNodesMade = true;
  return true;
}

bool ElasticNetworkModel::addAtomToOriginalList(Atom* atom, int i) {
  // The sign is tested first, so the cast to an unsigned index is sound.
  if (i < 0 || i >= amountOfAtoms || static_cast<std::size_t>(i) >= nodes.size()) {
    console::line(console::Warning) << "session XRK atom " << i << " is outside the " << amountOfAtoms
                                    << " nodes";
    return false;
  }
  // Stores the plain pointer without adding it to madeNodes, so no ownership is taken here.
  nodes[i] = atom;
  passesSinceMotion = 0;
  return true;
}
