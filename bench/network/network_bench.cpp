// Wall-clock figures of the normal-mode engine: spring search, Hessian,
// eigen solve (calculateEigen), calibration with the response matrix
// (calculateForceScaler) and the response matrix alone, for 3MHT, 3O21 and
// synthetic chains up to n = 3N of about 3500. The response matrix is
// compared with its plain formulation (measured up to n = 1200, beyond that
// extrapolated as n^3 from the largest measured size).
#include <omp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "anm_hessian.h"
#include "network/model/elastic_network_model.h"
#include "platform/ui/progress.h"
#include "network_fixture.h"
#include "pdb_nodes.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double seconds(F&& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Structure {
  std::string label;
  std::vector<testdata::PdbNode> nodes;
};

std::vector<testdata::PdbNode> syntheticChain(std::size_t count) {
  std::vector<std::vector<double>> positions;
  for (const anm::Point& p : anm::randomWalkChain(count, 2024)) positions.push_back({p[0], p[1], p[2]});
  return testnet::nodesAt(positions);
}

// T[j][k] = c[k] V[j][k], then every Y[j][i] cleared and summed over k.
double plainResponseSeconds(const ElasticNetworkModel& model, std::vector<double>& y) {
  const std::size_t n = model.threeN, modes = model.modeCount;
  std::vector<double> t(n * modes);
  y.assign(n * n, 0.0);
  return seconds([&] {
    for (std::size_t j = 0; j < n; ++j)
      for (std::size_t k = 0; k < modes; ++k) t[j * modes + k] = model.modeCompliance[k] * model.eigenvectorMatrix[j * modes + k];
    for (std::size_t j = 0; j < n; ++j)
      for (std::size_t i = 0; i < n; ++i) {
        double sum = 0.0;
        for (std::size_t k = 0; k < modes; ++k) sum += t[j * modes + k] * model.transposedEigenvectors[k * n + i];
        y[j * n + i] = sum;
      }
  });
}

}  // namespace

int main() {
  std::vector<Structure> structures = {
      {"3MHT", testdata::readPdbNodes(std::string(CORVANE_TEST_DATA_DIR) + "/3MHT.pdb")},
      {"3O21", testdata::readPdbNodes(std::string(CORVANE_BENCH_DATA_DIR) + "/3O21.pdb")},
  };
  for (std::size_t count : {400, 800, 1167}) structures.push_back({"chain", syntheticChain(count)});

  std::printf("elastic network normal modes, cutoff 11 A, %d threads; times in seconds\n", omp_get_max_threads());
  std::printf("%-6s %6s %6s %8s %8s %8s %9s %8s %9s %10s %8s\n", "", "nodes", "n", "springs", "hessian",
              "eigen", "calibrate", "Y", "Y plain", "Y speed-up", "eigen+cal");
  double plainSeconds = 0.0, plainN = 0.0;
  for (const Structure& s : structures) {
    // The model's console lines (the eigenvalue line alone runs to 40 kB)
    // would bury the figures.
    std::cout.setstate(std::ios::badbit);
    auto model = testnet::makeNetwork(s.nodes, 11.0f, false);
    const double springs = seconds([&] { model->buildConnectedList(); });
    const double hessian = seconds([&] { model->constructHessianMatrix(ui::progress()); });
    bool solved = false;
    const double eigen = seconds([&] { solved = model->calculateEigen(ui::progress()); });
    const double calibrate = seconds([&] { model->calculateForceScaler(1.0f, false); });
    const std::vector<double> fast(model->responseMatrix.get(),
                                    model->responseMatrix.get() + std::size_t(model->threeN) * model->threeN);
    const double y = seconds([&] { model->calculateY(); });
    std::cout.clear();
    if (!solved) {
      std::printf("%-6s the eigen solve failed\n", s.label.c_str());
      continue;
    }

    const double n = model->threeN;
    const char* kind = "";
    double plain = 0.0;
    if (model->threeN <= 1200) {
      std::vector<double> reference;
      plain = plainResponseSeconds(*model, reference);
      plainSeconds = plain, plainN = n;
      if (std::memcmp(reference.data(), fast.data(), fast.size() * sizeof(double)) != 0)
        std::printf("%-6s response matrix differs from the plain formulation\n", s.label.c_str());
    } else {
      plain = plainSeconds * std::pow(n / plainN, 3.0);
      kind = "*";
    }
    std::printf("%-6s %6d %6d %8.4f %8.4f %8.3f %9.3f %8.3f %8.2f%-1s %10.0f %8.3f\n", s.label.c_str(),
                model->amountOfAtoms, model->threeN, springs, hessian, eigen, calibrate, y, plain, kind,
                plain / y, eigen + calibrate);
  }
  std::printf("* extrapolated as n^3 from the largest measured size\n");
  return 0;
}
