// The child of the kill harness: writes one generation of one kind of file
// the way the program does, and kills itself with SIGKILL when the write
// finishes its n-th step (n = 0: never).
//
//   write_kill_child <pair|session|export|configuration> <folder> <generation> <n>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/session/session_file.h"
#include "app/window/configuration_file.h"
#include "network/files/binary_io.h"
#include "network/model/elastic_network_model.h"
#include "platform/system/write_steps.h"
#include "stored_network.h"

namespace {

namespace fs = std::filesystem;

int killAtStep = 0;
int stepsDone = 0;

void countStep(const char*) {
  if (++stepsDone == killAtStep) ::raise(SIGKILL);
}

// The pair and the export differ from one generation to the next in the
// calibration and the displacement they hold.
std::unique_ptr<ElasticNetworkModel> modelOfGeneration(int generation) {
  auto model = testnet::makeAnalysedModel();
  model->hapticScale = generation;
  model->displacement = std::make_unique<double[]>(static_cast<std::size_t>(model->threeN));
  for (int j = 0; j < model->threeN; ++j) model->displacement[j] = 0.125 * generation;
  return model;
}

// The export writes each node from the line it was read from: the model is
// read back from its data file, as a load of the saved files makes it, in a
// folder of its own and before any step of the write that may be killed is
// counted.
std::unique_ptr<ElasticNetworkModel> exportModelOfGeneration(int generation) {
  const fs::path scratch = fs::temp_directory_path() / ("corvane-kill-export-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  auto analysed = modelOfGeneration(generation);
  analysed->setFileNames(scratch.string());
  auto model = std::make_unique<ElasticNetworkModel>();
  const bool read = analysed->writeEigenDataToNewFile() && model->inputMainFile(analysed->eigenDataFileName);
  fs::remove_all(scratch);
  if (!read) std::exit(3);
  model->calcDistances();
  model->generateRenderingBB();
  model->buildLightAtomList();
  model->displacement = std::move(analysed->displacement);
  return model;
}

bool writeSession(const fs::path& folder, int generation) {
  QZR::SessionControls controls;
  controls.forceSlider = 10 * generation;
  const auto transform = [](std::ostream& out) {
    const QZR::HapticTransform identity;
    out.write(reinterpret_cast<const char*>(&identity), sizeof identity);
  };
  const auto noForces = [](std::ostream& out) { network::binary::writeInt32(out, 0); };
  return QZR::saveSessionFile(folder / "forces.qsf", controls, transform, noForces).empty();
}

bool write(const std::string& kind, const fs::path& folder, int generation) {
  if (kind == "pair") {
    auto model = modelOfGeneration(generation);
    model->setFileNames(folder.string());
    return model->writeEigenDataToNewFile();
  }
  if (kind == "export") {
    auto model = exportModelOfGeneration(generation);
    sys::setWriteStepHook(countStep);
    return model->write_C_alphaFile((folder / "export.pdb").string());
  }
  if (kind == "session") return writeSession(folder, generation);
  if (kind == "configuration") {
    QZR::writeWelcomeSetting(folder / "CConf", generation % 2 == 1);
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  killAtStep = std::atoi(argv[4]);
  if (std::string(argv[1]) != "export") sys::setWriteStepHook(countStep);
  return write(argv[1], argv[2], std::atoi(argv[3])) ? 0 : 1;
}
