#pragma once
// Synthetic anisotropic-network Hessians for tests and benchmarks: a
// self-avoiding random-walk C-alpha chain with 3.8 A steps and the standard
// ANM super-elements, in the 1-based flat layout of the eigen solver. The
// chain is reproducible from its seed on every platform (no library
// distributions).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace anm {

using Point = std::array<double, 3>;

inline double squaredDistance(const Point& a, const Point& b) {
  const double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return dx * dx + dy * dy + dz * dz;
}

// Each step goes 3.8 A in a random direction; a step that would come closer
// than minimumSeparation to an earlier node is drawn again, so no two nodes
// coincide (a zero distance has no spring direction).
inline std::vector<Point> randomWalkChain(std::size_t nodes, std::uint64_t seed,
                                          double step = 3.8, double minimumSeparation = 4.0) {
  std::mt19937_64 engine(seed);
  auto uniform = [&engine] { return static_cast<double>(engine() >> 11) * 0x1.0p-53; };
  std::vector<Point> chain;
  chain.reserve(nodes);
  if (nodes == 0) return chain;
  chain.push_back({0.0, 0.0, 0.0});
  const double limit = minimumSeparation * minimumSeparation;
  const double pi = std::acos(-1.0);
  while (chain.size() < nodes) {
    const double z = 2.0 * uniform() - 1.0, phi = 2.0 * pi * uniform();
    const double radius = std::sqrt(1.0 - z * z);
    const Point& last = chain.back();
    const Point next{last[0] + step * radius * std::cos(phi), last[1] + step * radius * std::sin(phi),
                     last[2] + step * z};
    bool clear = true;
    for (std::size_t k = 0; clear && k + 1 < chain.size(); ++k)
      clear = squaredDistance(chain[k], next) >= limit;
    if (clear) chain.push_back(next);
  }
  return chain;
}

// The 3N x 3N Hessian, (3N + 1)^2 doubles with element (r, c) at r (3N + 1) + c
// and row and column 0 zero. Off-diagonal block (i, j) of nodes closer than
// the cutoff is -gamma d d^T / |d|^2; each diagonal block is minus the sum of
// the off-diagonal blocks of its row.
inline std::vector<double> hessian(const std::vector<Point>& nodes, double cutoff, double gamma = 1.0) {
  const std::size_t n = 3 * nodes.size(), w = n + 1;
  std::vector<double> h(w * w, 0.0);
  const double cutoff2 = cutoff * cutoff;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (std::size_t j = 0; j < nodes.size(); ++j) {
      if (i == j) continue;
      const double r2 = squaredDistance(nodes[i], nodes[j]);
      if (r2 >= cutoff2) continue;
      const double d[3] = {nodes[i][0] - nodes[j][0], nodes[i][1] - nodes[j][1], nodes[i][2] - nodes[j][2]};
      for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = 0; b < 3; ++b) {
          const double k = -gamma * (d[a] * d[b]) / r2;  // exactly symmetric in a, b
          h[(3 * i + a + 1) * w + 3 * j + b + 1] = k;
          h[(3 * i + a + 1) * w + 3 * i + b + 1] -= k;
        }
      }
    }
  }
  return h;
}

}  // namespace anm
