// Driving the set-up of the network model for each data source: the own
// analysis, the processed files, ElNemo files and the sorted eigen text.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "haptics/haptics.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "platform/ui/prompter.h"
#include "view/opengl_form.h"

namespace OpenGLForm {
namespace {

// The average force of the Falcon (newtons). The calibration divides by the
// average device force and stores the resulting scale in the .hdv, so a run
// without a device uses the same value: the same S, the same file.
constexpr float kDeviceAverageForce = 1.0f;

}  // namespace

float COpenGL::averageDeviceForce() { return deviceInUse() ? haptics->getAveForce() : kDeviceAverageForce; }

bool COpenGL::setupElasticNetwork(ui::Progress& bar) {
  if (!my_XRK_Model->constructHessianMatrix(bar) || !my_XRK_Model->calculateEigen(bar)) return false;
  my_XRK_Model->calculateForceScaler(averageDeviceForce(), false);
  runningXRK = true;
  return true;
}

void COpenGL::calculateForceScaler() { my_XRK_Model->calculateForceScaler(averageDeviceForce(), true); }

bool COpenGL::recieveXRKFileNames(const std::vector<std::string>& names) {
  bool found = false;
  bool read = false;
  for (const std::string& name : names) {
    if (name.find(".hdv") != std::string::npos) {
      found = true;
      // A file that cannot be read has told the user already.
      read = my_XRK_Model->inputMainFile(name);
    } else if (name.find(".ppy") != std::string::npos) {
      my_XRK_Model->inputYFile(name);
    }
  }
  if (!found)
    ui::showMessage("File Input Error, the HDV file is missing.", "Elastic Network Setup Error", ui::Buttons::OK,
                    ui::Icon::Warning);
  return found && read;
}

bool COpenGL::writeNewElasticNetworkData(ui::Progress& /*bar*/) { return my_XRK_Model->writeEigenDataToNewFile(); }

void COpenGL::addEigenValueToXRK(double v, int i) {
  ElasticNetworkModel& model = *my_XRK_Model;
  if (model.inverseEigenvalues == nullptr || model.eigenvalues == nullptr || i < 0 || i >= model.modeCount) {
    console::line(console::Warning) << "eigenvalue " << v << " for mode " << i << " ignored: there are only "
                                    << std::max(model.modeCount, 0) << " non-rigid modes";
    return;
  }
  if (model.standardData) v = v / 10.0;
  if (!std::isfinite(v) || v <= 0.0) {
    // Its compliance would be infinite or negative: the mode takes no part.
    model.inverseEigenvalues[i] = 0.0;
    console::line(console::Warning) << "eigenvalue " << v << " of mode " << i << " is not positive: mode not entered";
    return;
  }
  model.inverseEigenvalues[i] = 1.0 / v;
  model.eigenvalues[i + 7] = v;
}

void COpenGL::insertEigenVectors(std::vector<std::vector<double>> rows) {
  ElasticNetworkModel& model = *my_XRK_Model;
  if (model.modeVectors == nullptr) return;
  const std::size_t n = static_cast<std::size_t>(std::max(model.threeN, 0));
  const std::size_t kept = std::min(rows.size(), static_cast<std::size_t>(std::max(model.totalMaxModes, 0)));
  for (std::size_t r = 0; r < kept; ++r) {
    // Values past 3N belong to no node.
    const std::size_t count = std::min(rows[r].size(), n);
    std::copy(rows[r].begin(), rows[r].begin() + static_cast<std::ptrdiff_t>(count), model.modeVectors.get() + r * n);
  }
}

void COpenGL::insertThreeN(int n) {
  my_XRK_Model->threeN = n;
  my_XRK_Model->modeCount = n - 6;
}

void COpenGL::setupArraysForElNemoInput() {
  my_XRK_Model->readingStandardData = true;
  my_XRK_Model->setupBlankArrays();
}

int COpenGL::calcMaxPossibleModes(ui::Progress& bar) {
  my_XRK_Model->findMaxPossibleModes_RAM_VS_TIME(bar);
  runningXRK = true;
  return my_XRK_Model->totalMaxModes;
}

int COpenGL::calcMaxPossibleModesStandardFile(ui::Progress& bar) {
  my_XRK_Model->readingStandardData = true;
  my_XRK_Model->findMaxPossibleModes_RAM_VS_TIME_StandardFile(bar);
  runningXRK = true;
  return my_XRK_Model->totalMaxModes;
}

void COpenGL::finalizeEigenValues(int n) { my_XRK_Model->finalize_inv_HDK(n); }

void COpenGL::setDirectory(const std::string& folder) { my_XRK_Model->setFileNames(folder); }

void COpenGL::setXRKRenderingDataUp() {
  my_XRK_Model->calcDistances();
  my_XRK_Model->generateRenderingBB();
  my_XRK_Model->buildLightAtomList();
  my_XRK_Model->buildConnectedList();
  my_XRK_Model->calcMinMax();
}

}  // namespace OpenGLForm
