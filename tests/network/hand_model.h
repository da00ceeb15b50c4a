#pragma once
// Small networks with hand-filled modes, compliances and response matrix, so
// the force response can be tested without an eigen solve. Every value is a
// small multiple of a power of two, so the sums the tests form come out
// exact and can be compared bit for bit.
#include <memory>
#include <vector>

#include "network/model/elastic_network_model.h"

namespace testnet {

struct HandModelShape {
  int nodes = 6;
  int modes = 5;               // M, rows of modeVectors
  double nodeSpacing = 38.0;   // scene units along x
  bool responseMatrix = true;  // (3N)^2 doubles: leave out for large networks
};

// The nodes are prepared the way the view does it; kcalPerNewton x
// hapticScale = 1, networkLoaded set. With a response matrix, loadResult is
// -2 with allModes set (the response-matrix form), and the matrix is the full
// sum over the M modes, so the two forms agree when every mode is used;
// without one, loadResult is -3 (the modal form).
std::unique_ptr<ElasticNetworkModel> makeHandModel(const HandModelShape& shape = {});

// The response of G on node through the given modes (all M when modes is
// empty and viaMatrix is set), computed here term by term.
std::vector<double> expectedResponse(const ElasticNetworkModel& model, const double G[3], int node,
                                     const std::vector<int>& modes, bool viaMatrix = false);
std::vector<int> firstModes(int n);

std::vector<double> displacementOf(const ElasticNetworkModel& model);
std::vector<double> baseOf(const ElasticNetworkModel& model);
std::vector<double> sum(const std::vector<double>& a, const std::vector<double>& b, double bFactor = 1.0);

// A servo-side push of node i: what the haptics does on the pull tick.
void startPush(ElasticNetworkModel& model, int node, Vector3d newtons);
// The servo's release of node i.
void release(ElasticNetworkModel& model, int node);

}  // namespace testnet
