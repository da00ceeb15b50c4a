// Makes the tutorial's processed files: the own analysis of a PDB file, as
// the program runs it for a load, written as its .hdv/.ppy pair. The build
// runs it on the tutorial's 1CRN.pdb, so the pair always matches the
// program's file format.
//
//   make_tutorial_files <file.pdb> <output folder>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "pdb_loading/file_handle.h"
#include "platform/ui/progress.h"

namespace {

constexpr float kTutorialCutoff = 11.0f;
constexpr float kFalconAverageForce = 1.0f;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <file.pdb> <output folder>\n", argv[0]);
    return 2;
  }
  const std::string pdb = argv[1];
  const std::filesystem::path folder = argv[2];
  std::error_code error;
  std::filesystem::create_directories(folder, error);

  FileHandle reader;
  if (!reader.openFile(pdb)) {
    std::fprintf(stderr, "cannot read %s\n", pdb.c_str());
    return 1;
  }
  reader.enterResDataToXRK();
  std::unique_ptr<ElasticNetworkModel> model(reader.getElasticNetwork());
  model->setPdbFileName(pdb);
  model->setRc(kTutorialCutoff);
  model->calcDistances();
  bool made = model->generateRenderingBB();
  model->buildLightAtomList();
  made = made && model->buildConnectedList();
  model->calcMinMax();
  made = made && model->constructHessianMatrix(ui::progress()) && model->calculateEigen(ui::progress());
  if (made) {
    model->calculateForceScaler(kFalconAverageForce, false);
    model->setFileNames(folder.string());
    made = model->writeEigenDataToNewFile();
  }
  for (Atom* atom : reader.getAtomList()) delete atom;
  if (!made) {
    std::fprintf(stderr, "the analysis of %s failed\n", pdb.c_str());
    return 1;
  }
  std::printf("wrote %s and %s\n", model->eigenDataFileName.c_str(), model->ppMatrixFileName.c_str());
  return 0;
}
