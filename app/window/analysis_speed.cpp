#include "app/window/analysis_speed.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "network/model/elastic_network_model.h"
#include "network/model/xrk_backbone_data.h"
#include "platform/console/console.h"
#include "platform/ui/progress.h"

namespace QZR {
namespace {

// Large enough for the solve to dominate as it does for real molecules,
// small enough to take well under a second together.
constexpr int kSmallNodes = 200;
constexpr int kLargerNodes = 400;
// C-alpha spacing on a cubic lattice (scene units, tenths of an angstrom):
// a compact network that springs hold together at the default cutoff.
constexpr float kSpacing = 38.0f;
constexpr float kCutoff = 11.0f;
// Eigen solvers grow between the square and the cube of the size.
constexpr double kLeastExponent = 2.0;
constexpr double kGreatestExponent = 3.0;
// The quickest of a few runs: what else the machine does only slows a run.
constexpr int kRuns = 2;

// Seconds of the Hessian, the solve, the calibration and the response
// matrix of a lattice network of that many nodes.
double timedAnalysis(int nodes) {
  const int side = static_cast<int>(std::ceil(std::cbrt(static_cast<double>(nodes))));
  std::vector<XRKBackboneData> chain;
  for (int i = 0; i < nodes; ++i) {
    XRKBackboneData node;
    node.position = Vector3d(kSpacing * static_cast<float>(i % side), kSpacing * static_cast<float>(i / side % side),
                             kSpacing * static_cast<float>(i / (side * side)));
    node.chainID = "A";
    node.resName = "ALA";
    node.resSeq = std::to_string(i + 1);
    chain.push_back(node);
  }
  ElasticNetworkModel model;
  model.recieveChainList({chain});
  model.setRc(kCutoff);
  model.setRenderingDataUp();
  const auto start = std::chrono::steady_clock::now();
  if (model.constructHessianMatrix(ui::progress()) && model.calculateEigen(ui::progress()))
    model.calculateForceScaler(1.0f, false);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

AnalysisSpeed measuredAnalysisSpeed() {
  static std::optional<AnalysisSpeed> measured;
  if (measured) return *measured;
  const console::MutedThread quiet;
  double small = timedAnalysis(kSmallNodes);
  double larger = timedAnalysis(kLargerNodes);
  for (int run = 1; run < kRuns; ++run) {
    small = std::min(small, timedAnalysis(kSmallNodes));
    larger = std::min(larger, timedAnalysis(kLargerNodes));
  }
  const double exponent =
      small > 0.0 && larger > 0.0 ? std::log(larger / small) / std::log(double(kLargerNodes) / kSmallNodes) : 3.0;
  measured = AnalysisSpeed{larger, kLargerNodes, std::clamp(exponent, kLeastExponent, kGreatestExponent)};
  return *measured;
}

}  // namespace QZR
