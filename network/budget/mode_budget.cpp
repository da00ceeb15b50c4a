/*
 * Decides how many modes the network keeps, first from free physical memory, then from the
 * measured time of one modal response step. runModeBudget runs both stages in that order: the
 * memory stage sets maxModesByRam and picks the kind of data to load, and the timing stage
 * searches up to modeCount but keeps no more than memory allows. The resulting count decides how
 * much is read from file or allocated as zeros, and ends up in totalMaxModes and amountSelected.
 * The standard-file entry points skip the matrix file check and the eigen data read.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "molecule/sim_state.h"
#include "network/budget/mode_search.h"
#include "network/files/network_data_format.h"
#include "network/model/elastic_network_model.h"
#include "network/response/modal_response.h"
#include "platform/console/console.h"
#include "platform/system/clock.h"
#include "platform/system/memory.h"
#include "platform/ui/prompter.h"

namespace {

// What a 32-bit process can address beyond its own code and heap.
constexpr std::uint64_t kMemoryCap32Bit = 751619276;
// kMemoryCap32Bit over the 8 bytes of a double, rounded down: 751619276 / 8 = 93952409.
constexpr std::uint64_t kBudgetCap32Bit = 93952409;  // doubles

std::uint64_t budgetInDoubles(std::uint64_t available, int processBits) {
  if (processBits != 32) {
    console::line() << "64 bit application detected...";
    return available / 8;
  }
  if (available > kMemoryCap32Bit) {
    console::line() << "32 bit application detected. Adjusting memory amounts...";
    return kBudgetCap32Bit;
  }
  console::line() << "32 bit application detected. no adjustment needed";
  return available / 8;
}

// Mode vectors of n doubles each that fit in the budget beside `reserved`
// doubles; none when the reserve alone does not fit.
int modesWithin(std::uint64_t budget, std::uint64_t reserved, std::uint64_t n) {
  // The subtraction below is unsigned, so a reserve above the budget would wrap to a huge count.
  // With a budget of 1000000, 900 reserved and n = 300, 999100 / 300 gives 3330 modes.
  if (n == 0 || budget <= reserved) return 0;
  return static_cast<int>(std::min<std::uint64_t>((budget - reserved) / n, INT_MAX));
}

// Allocates only when the array is null; an existing array is reused, so it must already hold at
// least count doubles.
void zeroFilled(std::unique_ptr<double[]>& array, int count) {
  if (array == nullptr) array = std::make_unique_for_overwrite<double[]>(static_cast<std::size_t>(std::max(count, 0)));
  std::fill_n(array.get(), std::max(count, 0), 0.0);
}

// The old array is released before the new one is allocated, so the two never take up memory
// together.
void replaceWithZeros(std::unique_ptr<double[]>& array, std::size_t count) {
  array.reset();
  array = std::make_unique<double[]>(count);
}

// One live-force step of the modal form with `modes` modes, on zeroed
// arrays laid out as the model's.
double modalStepMilliseconds(const ElasticNetworkModel& model, int modes) {
  const std::size_t threeN = static_cast<std::size_t>(model.threeN);
  std::int64_t XRKstartTime = 0;
  std::int64_t XRKnow = 0;
  try {
    std::vector<double> vectors(static_cast<std::size_t>(modes) * threeN, 0.0);
    std::vector<double> compliance(static_cast<std::size_t>(modes), 0.0);
    std::vector<double> coefficients(static_cast<std::size_t>(modes), 0.0);
    std::vector<double> response(threeN, 0.0);
    double force[3];
    {
      MutexLock hold(model.forceMutex);
      std::copy_n(model.scaledForce.get(), 3, force);
    }
    // The clock starts after the arrays are allocated and the force is copied, so neither
    // allocation nor waiting for forceMutex counts as step time.
    XRKstartTime = sys::performanceCounter();
    network::sumModalResponse(vectors.data(), compliance.data(), model.threeN, force, 0, modes, nullptr,
                              coefficients.data(), response.data());
    XRKnow = sys::performanceCounter();
  } catch (const std::bad_alloc&) {
    console::line(console::Warning) << "no memory to time " << modes << " modes; counted as too slow";
    // Infinity is above any time limit, so the search moves down to fewer modes instead of
    // failing.
    return std::numeric_limits<double>::infinity();
  }
  return static_cast<double>(XRKnow - XRKstartTime) / static_cast<double>(sys::performanceFrequency()) * 1000.0;
}

}  // namespace

int ElasticNetworkModel::findMaxPossibleModesOnMemory(int processBits) {
  const std::uint64_t available = sys::availablePhysicalMemory();
  console::line() << "detected memory: " << available;
  const std::uint64_t budget = budgetInDoubles(available, processBits);
  const std::uint64_t n = threeN > 0 ? static_cast<std::uint64_t>(threeN) : 0;
  // Counted in doubles, like the budget: n = 3000 needs 3003 * 3000 + 3 = 9009003.
  const std::uint64_t need = (n + 3) * n + 3;  // Y and three vectors
  // Tested first, so a response matrix that does not fit is never chosen or offered, even when its
  // file is available.
  if (need >= budget) {
    maxModesByRam = modesWithin(budget, 3 * n, n);
    return LoadResultModal;
  }
  if (ppMatrixAvailable || eigenCalculated) {
    maxModesByRam = modesWithin(budget, 3 * n + need, n);
    return LoadResultResponseMatrix;
  }
  if (readingStandardData) {
    maxModesByRam = modesWithin(budget, 3 * n, n);
    return LoadResultModal;
  }
  const ui::Result answer =
      ui::showMessage("Preprocessed matrix is not available, \nDo you want to wait for the calculation?",
                      "Data Required", ui::Buttons::YesNo, ui::Icon::Information);
  if (answer == ui::Result::Yes) {
    maxModesByRam = modesWithin(budget, 3 * n + need, n);
    return LoadResultResponseMatrix;
  }
  if (answer == ui::Result::No) {
    maxModesByRam = modesWithin(budget, 3 * n, n);
    return LoadResultModal;
  }
  // Any other answer leaves maxModesByRam as it was, and runModeBudget then skips timing and
  // loading.
  return LoadResultCancelled;
}

int ElasticNetworkModel::findMaxPossibleModes_RAM_VS_TIME(ui::Progress& bar) {
  // Must run before the memory stage, which takes ppMatrixAvailable as reason enough to choose the
  // response matrix. A matrix already in memory needs no file check.
  if (ppMatrixAvailable && responseMatrix == nullptr &&
      !network::holdsResponseMatrix(ppMatrixFileName, static_cast<std::uint64_t>(std::max(amountOfAtoms, 0)))) {
    console::line(console::Warning) << "the PP matrix file " << ppMatrixFileName
                                    << " does not hold the response matrix of this network; it is left out";
    ppMatrixAvailable = false;
  }
  return runModeBudget(bar, true);
}

int ElasticNetworkModel::findMaxPossibleModes_RAM_VS_TIME_StandardFile(ui::Progress& bar) {
  return runModeBudget(bar, false);
}

int ElasticNetworkModel::getMaxPossibleModes(ui::Progress& bar) {
  findMaxPossibleModes_RAM_VS_TIME(bar);
  return totalMaxModes;
}

int ElasticNetworkModel::getMaxPossibleModesStandardFile(ui::Progress& bar) {
  findMaxPossibleModes_RAM_VS_TIME_StandardFile(bar);
  return totalMaxModes;
}

int ElasticNetworkModel::runModeBudget(ui::Progress& bar, bool readFile) {
  loadResult = findMaxPossibleModesOnMemory();
  if (loadResult == LoadResultResponseMatrix || loadResult == LoadResultModal) {
    console::line() << "found: " << maxModesByRam << "modes allowable by RAM checking time now based on: "
                    << modeCount << " modes";
    maxModesByRam = std::min(maxModesByRam, modeCount);
    calcModesAllowed(0, maxModesByRam, bar, readFile);
  }
  // Reached after a cancelled question too, when totalMaxModes still holds its earlier value.
  modeSelectState = SimModeMaximum;
  console::line() << "Mode checking is complete. ";
  console::line() << "total modes found is: " << totalMaxModes;
  return 0;
}

int ElasticNetworkModel::calcModesAllowed(int lo, int hi, ui::Progress& bar, bool readFile) {
  const int accepted =
      network::searchModeCount(lo, hi, modeCount, [this](int modes) { return modalStepMilliseconds(*this, modes); });
  if (accepted == 0) {
    console::line(console::Warning) << "no mode to time between " << lo << " and " << hi
                                    << " modes: the network keeps no modes";
    totalMaxModes = 0;
    amountSelected = 0;
    return 0;
  }
  // The search is capped by modeCount, not by memory, so it can climb past its starting hi. With
  // maxModesByRam 100, modeCount 200 and every step fast, it accepts 197 and 100 are kept.
  const int modes = std::clamp(std::min(accepted, maxModesByRam), 0, modeCount);
  // A failed read returns before the forces are cleared and the new counts are set here.
  if (readFile && !readEigenDataFromOldFile(bar, modes)) return 0;
  zeroForces();
  totalMaxModes = modes;
  amountSelected = modes;
  const std::size_t rowValues = static_cast<std::size_t>(modes) * static_cast<std::size_t>(threeN);
  replaceWithZeros(modeCoefficients, static_cast<std::size_t>(modes));
  if (!readFile) {
    replaceWithZeros(modeVectors, rowValues);
    zeroFilled(modeCompliance, modeCount);
    zeroFilled(eigenvalues, threeN + 1);
    zeroFilled(inverseEigenvalues, modeCount);
  }
  networkLoaded = true;
  // The timed count, which can be larger than the totalMaxModes just stored.
  return accepted;
}
