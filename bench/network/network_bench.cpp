// Wall-clock figures of the normal-mode engine: spring search, Hessian,
// eigen solve (calculateEigen), calibration without and the response matrix
// Y on its own (each computed once), for 3MHT, 3O21 and synthetic chains up
// to n = 3N of about 3500, with the CPU-seconds of the whole analysis and
// its peak memory beside the floor of three n x n double matrices. Y is
// compared with its plain formulation, measured for the real structures and
// for chains up to n = 1200, beyond that extrapolated as n^3 from the
// largest measured size. A first unprinted analysis takes the warm-up
// (thread start, first page faults) off the figures.
//
//   network_bench [--load[=K]] [nodes ...]
//
// Node counts name synthetic chains analysed after the default ones. Beside
// each analysis, LAPACK's dsyevd alone on all threads, solving the same
// Hessian: the yardstick of the whole analysis.
//
// Beside ours, for the real structures, the peer's time for the same work
// when Debian's python3-prody is installed ("-" otherwise): ProDy reads the
// PDB file, builds the ANM Hessian at the same cutoff, computes all modes,
// and NumPy forms Y (prody_analysis.py). "after" is the process's CPU time
// in the second after the analysis, while nothing of ours runs: threads of
// the BLAS or of our parallel regions that kept spinning would show there.
// With --load every structure is analysed again beside K busy threads of
// the benchmark's own (default one per core).
#include <lapacke.h>
#include <omp.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "anm_hessian.h"
#include "background_load.h"
#include "figure.h"
#include "math/symmetric_eigen.h"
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

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto toSeconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

// The process's peak resident memory (VmHWM) in MiB, and resetting it to
// the current size so that each structure's peak is its own.
double peakMiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Structure {
  std::string label;
  std::vector<testdata::PdbNode> nodes;
  std::string pdb;  // the file, for a real structure
};

std::vector<testdata::PdbNode> syntheticChain(std::size_t count) {
  std::vector<std::vector<double>> positions;
  for (const anm::Point& p : anm::randomWalkChain(count, 2024)) positions.push_back({p[0], p[1], p[2]});
  return testnet::nodesAt(positions);
}

// T[j][k] = c[k] V[j][k], then every Y[j][i] cleared and summed over k in
// increasing order; i runs innermost so that V^T is read along its rows.
double plainResponseSeconds(const ElasticNetworkModel& model, std::vector<double>& y) {
  const std::size_t n = model.threeN, modes = model.modeCount;
  std::vector<double> t(n * modes);
  y.assign(n * n, 0.0);
  return seconds([&] {
    for (std::size_t j = 0; j < n; ++j)
      for (std::size_t k = 0; k < modes; ++k) t[j * modes + k] = model.modeCompliance[k] * model.eigenvectorMatrix[j * modes + k];
    for (std::size_t j = 0; j < n; ++j) {
      double* row = &y[j * n];
      for (std::size_t i = 0; i < n; ++i) row[i] = 0.0;
      for (std::size_t k = 0; k < modes; ++k) {
        const double tjk = t[j * modes + k];
        const double* v = &model.transposedEigenvectors[k * n];
        for (std::size_t i = 0; i < n; ++i) row[i] += tjk * v[i];
      }
    }
  });
}

struct Analysis {
  bool solved = false;
  double springs = 0, hessian = 0, eigen = 0, calibrate = 0, y = 0, cpu = 0, peak = 0, after = 0;
  double wall() const { return springs + hessian + eigen + calibrate + y; }
};

struct Peer {
  bool known = false;
  int nodes = 0;
  double wall = 0, cpu = 0;
};

// ProDy's figures for one PDB file, or unknown when ProDy (or Debian's own
// Python, which carries it) is not installed.
Peer peerAnalysis(const std::string& pdb, float cutoff) {
  Peer peer;
  const std::string command = "/usr/bin/python3 " + std::string(CORVANE_BENCH_SOURCE_DIR) + "/prody_analysis.py " + pdb +
                              " " + std::to_string(cutoff) + " 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return peer;
  peer.known = std::fscanf(pipe, "%d %lf %lf", &peer.nodes, &peer.wall, &peer.cpu) == 3;
  pclose(pipe);
  return peer;
}

// The analysis as the program runs it. The calibration is asked for without
// Y (as when modes are read from a standard file) so that Y is built once,
// in its own column.
Analysis analyse(ElasticNetworkModel& model) {
  Analysis a;
  resetPeak();
  const double cpuStart = cpuSeconds();
  a.springs = seconds([&] { model.buildConnectedList(); });
  a.hessian = seconds([&] { model.constructHessianMatrix(ui::progress()); });
  a.eigen = seconds([&] { a.solved = model.calculateEigen(ui::progress()); });
  a.calibrate = seconds([&] { model.calculateForceScaler(1.0f, true); });
  a.y = seconds([&] { model.calculateY(); });
  a.cpu = cpuSeconds() - cpuStart;
  a.peak = peakMiB();
  const double idleStart = cpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  a.after = cpuSeconds() - idleStart;
  return a;
}

// dsyevd on the structure's Hessian, in place in its 1-based copy as the
// engine reads it; the model of the analysis is gone by then.
double dsyevdSeconds(const Structure& s) {
  auto model = testnet::makeNetwork(s.nodes, 11.0f, false);
  model->buildConnectedList();
  model->constructHessianMatrix(ui::progress());
  const int n = model->threeN;
  std::vector<double> values(static_cast<std::size_t>(n));
  return seconds([&] {
    LAPACKE_dsyevd(LAPACK_COL_MAJOR, 'V', 'L', n, model->hessianCopy.get() + n + 2, n + 1, values.data());
  });
}

}  // namespace

int main(int argc, char** argv) {
  unsigned busyThreads = 0;
  std::vector<std::size_t> extraChains;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--load", 6) == 0)
      busyThreads = argv[i][6] == '=' ? static_cast<unsigned>(std::strtoul(argv[i] + 7, nullptr, 10))
                                      : std::max(1u, std::thread::hardware_concurrency());
    else
      extraChains.push_back(std::strtoul(argv[i], nullptr, 10));
  // The model's console lines (the eigenvalue line alone runs to 40 kB)
  // would bury the figures, which go to standard output directly.
  std::cout.setstate(std::ios::badbit);
  const std::string mht = std::string(CORVANE_TEST_DATA_DIR) + "/3MHT.pdb";
  const std::string o21 = std::string(CORVANE_BENCH_DATA_DIR) + "/3O21.pdb";
  std::vector<Structure> structures = {
      {"3MHT", testdata::readPdbNodes(mht), mht},
      {"3O21", testdata::readPdbNodes(o21), o21},
  };
  for (std::size_t count : {400, 800, 1167}) structures.push_back({"chain", syntheticChain(count), ""});
  for (std::size_t count : extraChains) structures.push_back({"chain", syntheticChain(count), ""});

  {
    auto warmUp = testnet::makeNetwork(structures.front().nodes, 11.0f, false);
    analyse(*warmUp);
  }
  std::printf("elastic network normal modes, cutoff 11 A, %d threads; times in seconds, memory in MiB; eigen solver: %s\n",
              omp_get_max_threads(), symmetric_eigen::name(symmetric_eigen::chosen()));
  std::printf("%-6s %6s %6s %8s %8s %8s %9s %8s %9s %10s %8s %8s %6s %6s %6s %8s %8s %7s %7s %8s %7s", "", "nodes", "n", "springs",
              "hessian", "eigen", "calibrate", "Y", "Y plain", "Y speed-up", "wall", "CPU", "after", "peak", "floor",
              "ProDy", "ProDy", "wall/", "CPU/", "dsyevd", "wall/");
  if (busyThreads > 0) std::printf(" %8s %7s", "busy", "busy/");
  std::printf("\n%-6s %6s %6s %8s %8s %8s %9s %8s %9s %10s %8s %8s %6s %6s %6s %8s %8s %7s %7s %8s %7s", "", "", "", "", "",
              "", "", "", "", "", "", "", "CPU", "", "", "wall", "CPU", "ProDy", "ProDy", "alone", "dsyevd");
  if (busyThreads > 0) std::printf(" %8s %7s", "wall", "quiet");
  std::printf("\n");
  double plainSeconds = 0.0, plainN = 0.0;
  for (const Structure& s : structures) {
    auto model = testnet::makeNetwork(s.nodes, 11.0f, false);
    const Analysis a = analyse(*model);
    if (!a.solved) {
      std::printf("%-6s the eigen solve failed\n", s.label.c_str());
      continue;
    }
    const double n = model->threeN;
    const char* kind = "";
    double plain = 0.0;
    const bool real = !s.pdb.empty();
    if (real || model->threeN <= 1200) {
      std::vector<double> reference;
      plain = plainResponseSeconds(*model, reference);
      if (n > plainN) plainSeconds = plain, plainN = n;
      double largest = 0.0, worst = 0.0;
      for (std::size_t e = 0; e < reference.size(); ++e) {
        largest = std::max(largest, std::fabs(reference[e]));
        worst = std::max(worst, std::fabs(reference[e] - model->responseMatrix[e]));
      }
      if (worst > 1e-12 * largest)
        std::printf("%-6s response matrix differs from the plain formulation by %.2e of its largest element\n",
                    s.label.c_str(), worst / largest);
    } else {
      plain = plainSeconds * std::pow(n / plainN, 3.0);
      kind = "*";
    }
    const Peer peer = real ? peerAnalysis(s.pdb, 11.0f) : Peer{};
    if (peer.known && peer.nodes != model->amountOfAtoms)
      std::printf("%-6s ProDy selected %d nodes\n", s.label.c_str(), peer.nodes);
    const double floor = 3.0 * n * n * sizeof(double) / (1024.0 * 1024.0);
    const double wall = a.wall();
    const double lapack = dsyevdSeconds(s);
    std::printf("%-6s %6d %6d %8.4f %8.4f %8.3f %9.4f %8.3f %8.2f%-1s %10.0f %8.3f %8.3f %6.3f %6.0f %6.0f %8s %8s %7s %7s %8.3f %7.2f",
                s.label.c_str(), model->amountOfAtoms, model->threeN, a.springs, a.hessian, a.eigen, a.calibrate, a.y,
                plain, kind, plain / a.y, wall, a.cpu, a.after, a.peak, floor,
                bench::figure("%.3f", peer.wall, peer.known).c_str(), bench::figure("%.3f", peer.cpu, peer.known).c_str(),
                bench::figure("%.2f", wall / peer.wall, peer.known).c_str(), bench::figure("%.2f", a.cpu / peer.cpu, peer.known).c_str(), lapack, wall / lapack);
    if (busyThreads > 0) {
      Analysis busy;
      {
        bench::BackgroundLoad load(busyThreads);
        auto again = testnet::makeNetwork(s.nodes, 11.0f, false);
        busy = analyse(*again);
      }
      std::printf(" %8.3f %7.2f", busy.wall(), busy.wall() / wall);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  std::printf("* extrapolated as n^3 from the largest measured size\n");
  std::printf("wall: the five steps; CPU: their user + system seconds on all threads; after: CPU seconds in the second "
              "after; peak: resident memory; ProDy: parse, Hessian, all modes and Y (parse included, import not); dsyevd "
              "alone: LAPACK's dsyevd on all threads, the same Hessian\n");
  if (busyThreads > 0) std::printf("busy: the same analysis beside %u busy threads of our own\n", busyThreads);
  return 0;
}
