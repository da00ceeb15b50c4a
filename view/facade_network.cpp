// Driving the set-up of the network model for each data source: the own
// analysis, the processed files, ElNemo files and the sorted eigen text.
#include <string>
#include <utility>
#include <vector>

#include "haptics/haptics.h"
#include "network/model/elastic_network_model.h"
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
  if (!buildHessian(bar) || !solveModes(bar)) return false;
  calibrateOwnModes();
  formResponseMatrix();
  return true;
}

bool COpenGL::buildHessian(ui::Progress& bar) { return my_XRK_Model->constructHessianMatrix(bar); }

bool COpenGL::solveModes(ui::Progress& bar) { return my_XRK_Model->calculateEigen(bar); }

// The calibration of the imported modes, which leaves the response matrix
// to its own step.
void COpenGL::calibrateOwnModes() { calculateForceScaler(); }

void COpenGL::formResponseMatrix() {
  my_XRK_Model->setReadingStandardData(false);
  my_XRK_Model->calculateY();
  my_XRK_Model->setPPMatrix(true);
  runningXRK = true;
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

// The model checks what comes from outside: one place for both entries.
void COpenGL::addEigenValueToXRK(double v, int i) { my_XRK_Model->insertEigenValue(v, i); }

void COpenGL::insertEigenVectors(std::vector<std::vector<double>> rows) {
  my_XRK_Model->insertEigenVectors(std::move(rows));
}

void COpenGL::insertThreeN(int n) { my_XRK_Model->insertThreeN(n); }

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

void COpenGL::pipeNewModeFileToXRK(const std::string& path) { my_XRK_Model->calculateEigenFromElnemo(path); }

std::vector<int> COpenGL::getElNemoModes() const { return my_XRK_Model->getElNemoModes(); }

bool COpenGL::setupSelectedELNemoModes() { return my_XRK_Model->setupSelectedELNemoModes(); }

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
