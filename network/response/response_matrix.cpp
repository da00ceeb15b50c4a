/*
 * Builds the dense threeN x threeN response matrix from the loaded modes and reports the time
 * taken. The memory estimate is a separate question for the caller, since calculateY does not ask
 * it itself.
 */
#include <cstddef>
#include <cstdint>

#include "network/model/elastic_network_model.h"
#include "network/response/response_product.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "platform/system/memory.h"

void ElasticNetworkModel::calculateY() {
  if (transposedEigenvectors == nullptr || modeCompliance == nullptr || modeCount <= 0) {
    console::line(console::Warning) << "no modes to build the response matrix from";
    return;
  }
  const std::size_t n = static_cast<std::size_t>(threeN);
  XRKstartTime = sys::performanceCounter();
  // The old matrix goes before the new one is allocated, so the two never take memory together;
  // the null in between leaves no dangling pointer if new throws.
  delete[] responseMatrix;
  responseMatrix = nullptr;
  responseMatrix = new double[n * n];
  network::buildResponseMatrix(transposedEigenvectors, modeCompliance, static_cast<std::size_t>(modeCount), n,
                               responseMatrix);
  XRKnow = sys::performanceCounter();
  console::line() << "Time for calculating Y: "
                  << static_cast<float>(static_cast<double>(XRKnow - XRKstartTime) / XRKticksPerSecond);
}

bool ElasticNetworkModel::checkAvailableMemForY() const {
  const std::uint64_t n = threeN > 0 ? static_cast<std::uint64_t>(threeN) : 0;
  // For threeN = 300 this is (600 + 3) * 300 + 3 = 180903 doubles; available is divided by 8 to
  // count in the same unit.
  const std::uint64_t need = (2 * n + 3) * n + 3;  // Y, its temporary and three vectors, in doubles
  const std::uint64_t available = sys::availablePhysicalMemory() / 8;
  if (need < available) {
    console::line() << "enough memory to do the calculation of Y";
    return true;
  }
  return false;
}
