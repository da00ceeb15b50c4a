/*
 * Turns lists of node records into elastic network models ready for analysis. The overload taking
 * records does the work; the one taking a file name reads the records first and forwards them with
 * springs on. nodesAt produces small hand-made geometries in the same record form, and analyse
 * runs the two solver stages on a finished model.
 */
#include "network_fixture.h"

#include "molecule/scene_units.h"

namespace testnet {

std::string dataFile(const std::string& name) { return std::string(CORVANE_TEST_DATA_DIR) + "/" + name; }

std::unique_ptr<ElasticNetworkModel> makeNetwork(const std::vector<testdata::PdbNode>& nodes, float rcAngstrom,
                                                 bool springs) {
  std::vector<std::vector<XRKBackboneData>> chains;
  double centre[3] = {0.0, 0.0, 0.0};
  for (const testdata::PdbNode& node : nodes) {
    XRKBackboneData record;
    record.position = Vector3d(static_cast<float>(node.x * kSceneUnitsPerAngstrom),
                               static_cast<float>(node.y * kSceneUnitsPerAngstrom),
                               static_cast<float>(node.z * kSceneUnitsPerAngstrom));
    record.chainID = node.chainID;
    record.resName = node.resName;
    record.resSeq = node.resSeq;
    record.bFactor = node.bFactor;
    record.nucleicAcid = node.nucleicAcid;
    // A chain opens whenever the identifier differs from the previous node's, so the sequence A,
    // A, B, A gives three chains, not two. The emptiness test has to come first, because back() on
    // an empty vector is undefined.
    if (chains.empty() || chains.back().back().chainID != record.chainID) chains.emplace_back();
    chains.back().push_back(record);
    centre[0] += record.position.x, centre[1] += record.position.y, centre[2] += record.position.z;
  }
  // With no nodes the divisor is 1, so the centre stays zero instead of becoming NaN.
  const double count = nodes.empty() ? 1.0 : static_cast<double>(nodes.size());
  auto model = std::make_unique<ElasticNetworkModel>();
  model->recieveChainList(chains);
  model->subtractVectorFromLocalPosition(Vector3d(static_cast<float>(centre[0] / count),
                                                  static_cast<float>(centre[1] / count),
                                                  static_cast<float>(centre[2] / count)));
  model->setRc(rcAngstrom);
  model->calcDistances();
  if (model->generateRenderingBB()) model->buildLightAtomList();
  if (springs) model->buildConnectedList();
  return model;
}

std::unique_ptr<ElasticNetworkModel> makeNetwork(const std::string& pdbName, float rcAngstrom) {
  return makeNetwork(testdata::readPdbNodes(dataFile(pdbName)), rcAngstrom);
}

std::vector<testdata::PdbNode> nodesAt(const std::vector<std::vector<double>>& positions) {
  std::vector<testdata::PdbNode> nodes;
  int seq = 1;
  for (const std::vector<double>& p : positions) {
    testdata::PdbNode node;
    node.x = p[0], node.y = p[1], node.z = p[2];
    node.chainID = "A";
    node.resName = "GLY";
    node.resSeq = std::to_string(seq++);
    node.bFactor = 10.0;
    nodes.push_back(node);
  }
  return nodes;
}

bool analyse(ElasticNetworkModel& model, ui::Progress& bar) {
  // The short circuit matters: the eigen solve is not started when the Hessian could not be built.
  return model.constructHessianMatrix(bar) && model.calculateEigen(bar);
}

}  // namespace testnet
