/*
 * Turns the calibrated mode compliances into thermal weights for one mode, the first n modes or
 * all of them. All three use the same sum, so the constant factor cancels when one is divided by
 * another.
 */
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

namespace {

// The thermal weight 0.6 T x compliance of the first `count` modes (clipped
// to the modes there are).
double thermalWeight(const ElasticNetworkModel& model, int first, int count) {
  // Without a calibration the weight is 0. At 300 K, compliances of 0.01 and 0.02 give 180 x 0.03
  // = 5.4.
  if (model.modeCompliance == nullptr || first < 0) return 0.0;
  double sum = 0.0;
  for (int k = first; k < first + count && k < model.modeCount; ++k) sum += model.modeCompliance[k];
  return 0.6 * double(model.temperature) * sum;
}

}  // namespace

double ElasticNetworkModel::getRMSingle(int k) const {
  const bool valid = modeCompliance != nullptr && k >= 0 && k < modeCount;
  console::line() << "Val1: " << (valid ? modeCompliance[k] : 0.0);
  const double share = valid ? thermalWeight(*this, k, 1) : 0.0;
  console::line() << "Val2: " << share;
  return share;
}

double ElasticNetworkModel::getRTotal() const { return thermalWeight(*this, 0, modeCount); }

double ElasticNetworkModel::getRMForTest(int n) const { return thermalWeight(*this, 0, n); }
