#include "network/response/response_product.h"

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "math/blas_threads.h"
#include "math/parallel_work.h"

namespace network {
namespace {

// Modes per rank-k update: deep enough for BLAS to run at full speed, small
// enough that the scaled copy stays a few megabytes.
constexpr std::size_t kModesPerUpdate = 256;
constexpr std::size_t kMirrorTile = 64;

// The upper triangle from the lower one, tile by tile.
void mirrorLower(double* y, std::size_t n) {
  const long long tiles = static_cast<long long>((n + kMirrorTile - 1) / kMirrorTile);
#pragma omp parallel for schedule(dynamic, 1) num_threads(parallel::threadsFor(n * n / 2, parallel::kStreamingPerThread))
  for (long long t = 0; t < tiles; ++t) {
    const std::size_t c0 = static_cast<std::size_t>(t) * kMirrorTile, c1 = std::min(n, c0 + kMirrorTile);
    for (std::size_t r0 = 0; r0 < c1; r0 += kMirrorTile)
      for (std::size_t c = c0; c < c1; ++c)
        for (std::size_t r = r0; r < std::min(c, r0 + kMirrorTile); ++r) y[r * n + c] = y[c * n + r];
  }
}

}  // namespace

void buildResponseMatrix(const double* modes, const double* compliance, std::size_t modeRows,
                         std::size_t n, double* response) {
  if (n == 0) return;
  std::fill(response, response + n * n, 0.0);
  const int N = static_cast<int>(n);
  {
    // The limit goes with the products: the mirror's own region takes its
    // own count.
    BlasThreads threads(blasProductThreads(n * n * modeRows / 2));
    std::vector<double> scaled(std::min(kModesPerUpdate, std::max<std::size_t>(modeRows, 1)) * n);
    for (const double sign : {1.0, -1.0}) {
      std::size_t k = 0;
      while (k < modeRows) {
        std::size_t rows = 0;
        for (; k < modeRows && rows < kModesPerUpdate; ++k) {
          const double c = compliance[k];
          if (!(sign > 0 ? c > 0.0 : c < 0.0)) continue;
          const double weight = std::sqrt(std::fabs(c));
          const double* mode = modes + k * n;
          double* out = scaled.data() + rows * n;
          for (std::size_t i = 0; i < n; ++i) out[i] = weight * mode[i];
          ++rows;
        }
        if (rows > 0)
          cblas_dsyrk(CblasRowMajor, CblasLower, CblasTrans, N, static_cast<int>(rows), sign, scaled.data(), N, 1.0,
                      response, N);
      }
    }
  }
  mirrorLower(response, n);
}

}  // namespace network
