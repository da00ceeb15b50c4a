/*
 * Builds an elastic network model from bare positions: one backbone record per position, passed as
 * a single chain through the model's preparation calls in order.
 */
#include "tests/support/chain_model.h"

namespace testchain {

std::unique_ptr<ElasticNetworkModel> makeChainModel(const std::vector<Vector3d>& positions,
                                                    const std::string& resName) {
  std::vector<XRKBackboneData> chain;
  for (const Vector3d& p : positions) {
    XRKBackboneData node;
    node.position = p;
    node.chainID = "A";
    node.resName = resName;
    // Taken before push_back(), so the first residue is 1.
    node.resSeq = std::to_string(chain.size() + 1);
    chain.push_back(node);
  }
  auto model = std::make_unique<ElasticNetworkModel>();
  model->recieveChainList({chain});
  model->generateRenderingBB();
  model->buildLightAtomList();
  return model;
}

}  // namespace testchain
