/*
 * Links every pair of nodes closer than the cutoff and stores the links in the nodes' connected
 * lists. It also holds the size check that the eigen solve, the import setup and the calibration
 * share, so all of them refuse a small network alike. The neighbour search works on a copy of the
 * positions with the same indices as nodes.
 */
#include <cstddef>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "network/model/network_size.h"
#include "network/modes/neighbour_search.h"
#include "platform/console/console.h"
#include "platform/ui/prompter.h"

namespace network {

// True means refused, so callers leave at once. The refusal is only logged here; a message box is
// up to the caller.
bool refuseTooSmallNetwork(const ElasticNetworkModel& model, const char* operation) {
  if (model.amountOfAtoms >= kMinimumNodesForModes && model.nodes != nullptr) return false;
  console::line(console::Warning) << operation << " refused: the elastic network has "
                                  << model.backboneList.size() << " nodes, at least "
                                  << kMinimumNodesForModes << " are needed for its modes";
  return true;
}

}  // namespace network

namespace {

std::string describeNode(const Atom& node) {
  return std::to_string(node.index) + " (" + node.resName + " " + node.resSeq + " chain " + node.chainID + ")";
}

// Two nodes on one spot have no spring direction (0/0 in the Hessian).
void warnCoincidentNodes(const Atom& a, const Atom& b) {
  console::line(console::Warning) << "nodes " << describeNode(a) << " and " << describeNode(b)
                                  << " are at the same position: no spring between them";
}

}  // namespace

bool ElasticNetworkModel::buildConnectedList() {
  if (network::refuseTooSmallNetwork(*this, "building the spring network")) {
    ui::showMessage("The elastic network needs at least three nodes (C-alpha or phosphorus atoms); this "
                    "structure has " +
                        std::to_string(backboneList.size()) + ". No normal modes can be calculated.",
                    "Elastic Network Setup Error");
    return false;
  }
  // The cutoff arrives at a tenth of the positions' unit: 0.8 becomes 8 Å. The product is stored
  // back, so rc must be set anew before another call. A refused network returns earlier and keeps
  // its rc.
  rc = rc * 10.0f;
  console::line() << "Rc: " << rc << "backbonelength: " << amountOfAtoms;

  std::vector<Vector3d> positions(amountOfAtoms);
  for (int i = 0; i < amountOfAtoms; ++i) positions[i] = nodes[i]->localPosition;
  const std::vector<std::vector<int>> neighbours = network::findNeighbours(positions, rc);

  for (int i = 0; i < amountOfAtoms; ++i) {
    Atom& node = *nodes[i];
    node.connectedList.clear();
    node.addToMyConnectedList(&node);
    for (int j : neighbours[i]) {
      if (positions[i].squaredEuclideanDistance(positions[j]) == 0.0) {
        // Both nodes find each other in their lists; i < j gives one warning per pair, while the
        // spring is skipped from both sides.
        if (i < j) warnCoincidentNodes(node, *nodes[j]);
        continue;
      }
      node.addToMyConnectedList(nodes[j]);
      // Each spring is counted from both ends: three nodes all within reach of each other add 6.
      // The total continues from the value springCount had before the call.
      ++springCount;
    }
    node.createConnectedListPtr();
  }
  console::line() << "total number of springs: " << springCount;

  delete[] modeIndices;
  modeIndices = new int[static_cast<std::size_t>(modeCount)]();
  return true;
}
