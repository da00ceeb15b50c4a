/*
 * Computes how all coordinates move when a force G acts on one node, either by summing modes or
 * from a ready response matrix. The free functions do the arithmetic and check nothing; the
 * model's methods in front of them check the node and the arrays, limit the modes, and write zeros
 * when no response can be given.
 */
#include "network/response/modal_response.h"

#include <algorithm>
#include <cstddef>

#include "network/model/elastic_network_model.h"
#include "network/simulation/mode_set.h"

namespace network {
namespace {

const double* modeRow(const double* modeVectors, int threeN, int k) {
  return modeVectors + static_cast<std::size_t>(k) * static_cast<std::size_t>(threeN);
}

}  // namespace

void sumModalResponse(const double* modeVectors, const double* modeCompliance, int threeN,
                      const double G[3], int node, int n, const int* modes, double* coefficients,
                      double* out) {
  // A node's x, y and z are neighbours in each row: node 2 uses elements 6, 7 and 8.
  const std::size_t at = 3 * static_cast<std::size_t>(node);
  for (int t = 0; t < n; ++t) {
    const int k = modes != nullptr ? modes[t] : t;
    const double* row = modeRow(modeVectors, threeN, k);
    double projection = 0.0;
    for (int a = 0; a < 3; ++a) projection += row[at + a] * G[a];
    // Stored by position in the list, not by mode number: for modes {4, 9}, coefficients[1]
    // belongs to mode 9.
    coefficients[t] = projection * modeCompliance[k];
  }
  std::fill(out, out + threeN, 0.0);
  // Four modes per sweep over out: each element still takes its terms one
  // after the other in mode order, with a quarter of the passes over memory.
  int t = 0;
  for (; t + 4 <= n; t += 4) {
    const double* r0 = modeRow(modeVectors, threeN, modes != nullptr ? modes[t] : t);
    const double* r1 = modeRow(modeVectors, threeN, modes != nullptr ? modes[t + 1] : t + 1);
    const double* r2 = modeRow(modeVectors, threeN, modes != nullptr ? modes[t + 2] : t + 2);
    const double* r3 = modeRow(modeVectors, threeN, modes != nullptr ? modes[t + 3] : t + 3);
    const double c0 = coefficients[t], c1 = coefficients[t + 1];
    const double c2 = coefficients[t + 2], c3 = coefficients[t + 3];
    for (int j = 0; j < threeN; ++j) {
      double sum = out[j];
      sum += r0[j] * c0;
      sum += r1[j] * c1;
      sum += r2[j] * c2;
      sum += r3[j] * c3;
      out[j] = sum;
    }
  }
  // Takes the modes left over from the blocks of four: with n = 6, modes 4 and 5. With n = 0
  // neither loop runs and out stays zero.
  for (; t < n; ++t) {
    const double* row = modeRow(modeVectors, threeN, modes != nullptr ? modes[t] : t);
    const double c = coefficients[t];
    for (int j = 0; j < threeN; ++j) out[j] += row[j] * c;
  }
}

void sumResponseMatrixResponse(const double* responseMatrix, int threeN, const double G[3], int node,
                               double* out) {
  const std::size_t stride = static_cast<std::size_t>(threeN);
  // Only the three columns of the loaded node are read, because G is zero everywhere else; the
  // cost does not depend on the number of modes.
  const double* column = responseMatrix + 3 * static_cast<std::size_t>(node);
  for (std::size_t j = 0; j < stride; ++j) {
    const double* y = column + j * stride;
    double sum = 0.0;
    for (int a = 0; a < 3; ++a) sum += y[a] * G[a];
    out[j] = sum;
  }
}

}  // namespace network

// Uses the model's modeCoefficients as working space, so two calls must not overlap. A null modes
// takes the first n modes.
void ElasticNetworkModel::modalResponse(const double G[3], int node, int n, const int* modes, double* out) {
  if (out == nullptr) return;
  const bool usable = modeVectors != nullptr && modeCompliance != nullptr && modeCoefficients != nullptr &&
                      node >= 0 && node < amountOfAtoms && totalMaxModes > 0;
  if (!usable) {
    std::fill(out, out + threeN, 0.0);
    return;
  }
  if (modes == nullptr) {
    network::sumModalResponse(modeVectors, modeCompliance, threeN, G, node,
                              network::clampModeCount(n, totalMaxModes), nullptr, modeCoefficients, out);
    return;
  }
  // An index read from a session or an import may name a mode this budget
  // did not keep.
  int kept[network::kMaxListedModes];
  const int count = network::keepValidModeIndices(modes, n, totalMaxModes, kept);
  network::sumModalResponse(modeVectors, modeCompliance, threeN, G, node, count, kept, modeCoefficients, out);
}

// A null out is ignored; a missing matrix or a node out of range gives a zero displacement.
void ElasticNetworkModel::responseMatrixResponse(const double G[3], int node, double* out) {
  if (out == nullptr) return;
  if (responseMatrix == nullptr || node < 0 || node >= amountOfAtoms) {
    std::fill(out, out + threeN, 0.0);
    return;
  }
  network::sumResponseMatrixResponse(responseMatrix, threeN, G, node, out);
}
