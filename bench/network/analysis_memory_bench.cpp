// Peak resident memory of an own analysis as the program runs it (springs,
// Hessian, eigen solve, calibration with the response matrix, the processed
// files written, the mode budget reading them back), beside the floor of
// three 3N x 3N double matrices. Each structure's peak is its own: the
// process's high-water mark is reset before it. Arguments: node counts of
// extra synthetic chains.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "anm_hessian.h"
#include "network/model/elastic_network_model.h"
#include "network_fixture.h"
#include "pdb_nodes.h"
#include "platform/ui/progress.h"

namespace {

double residentMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
  return 0.0;
}
double peakMiB() { return residentMiB("VmHWM:"); }
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Structure {
  std::string label;
  std::vector<testdata::PdbNode> nodes;
};

std::vector<testdata::PdbNode> syntheticChain(std::size_t count) {
  std::vector<std::vector<double>> positions;
  for (const anm::Point& p : anm::randomWalkChain(count, 2024)) positions.push_back({p[0], p[1], p[2]});
  return testnet::nodesAt(positions);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Structure> structures = {
      {"3MHT", testdata::readPdbNodes(std::string(CORVANE_TEST_DATA_DIR) + "/3MHT.pdb")},
      {"chain", syntheticChain(1176)},  // the size of 1R19
      {"3O21", testdata::readPdbNodes(std::string(CORVANE_BENCH_DATA_DIR) + "/3O21.pdb")},
  };
  for (int a = 1; a < argc; ++a) structures.push_back({"chain", syntheticChain(std::strtoul(argv[a], nullptr, 10))});
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "corvane_memory_bench";
  std::filesystem::create_directories(folder);

  std::printf("peak resident memory of an own analysis, cutoff 11 A, in MiB\n");
  std::printf("%-6s %6s %6s %8s %9s %8s %8s %8s %8s %8s\n", "", "nodes", "n", "floor", "start", "hessian",
              "eigen", "Y", "budget", "peak/floor");
  ui::Progress& bar = ui::progress();
  for (const Structure& s : structures) {
    std::cout.setstate(std::ios::badbit);  // the model's console lines would bury the figures
    auto model = testnet::makeNetwork(s.nodes, 11.0f, false);
    model->enterPDBName("MEMBENCH");
    model->setFileNames(folder.string());
    resetPeak();
    const double start = peakMiB();
    model->buildConnectedList();
    model->constructHessianMatrix(ui::progress());
    const double hessian = peakMiB();
    const bool solved = model->calculateEigen(ui::progress());
    const double eigen = peakMiB();
    model->calculateForceScaler(1.0f, false);
    const double y = peakMiB();
    const bool written = model->writeEigenDataToNewFile();
    model->findMaxPossibleModes_RAM_VS_TIME(bar);
    const double budget = peakMiB();
    const int nodes = model->amountOfAtoms, threeN = model->threeN;
    model.reset();
    std::cout.clear();
    if (!solved || !written) {
      std::printf("%-6s the analysis failed\n", s.label.c_str());
      continue;
    }
    const double n = threeN;
    const double floor = 3.0 * n * n * sizeof(double) / (1024.0 * 1024.0);
    std::printf("%-6s %6d %6d %8.0f %9.0f %8.0f %8.0f %8.0f %8.0f %8.2f\n", s.label.c_str(), nodes, threeN, floor,
                start, hessian, eigen, y, budget, budget / floor);
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  std::printf("columns after each step: the high-water mark since the structure's start\n");
  return 0;
}
