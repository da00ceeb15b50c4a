#include "math/givens_sweeps.h"

#include <omp.h>

#include <algorithm>

#include "math/parallel_work.h"
#include "math/target_clones.h"

namespace {

// Rows of z per strip: 16 doubles are two cache lines of each row of zT, and
// a strip of all n rows of zT stays well inside a core's L2 cache.
constexpr std::size_t kStrip = 16;

// Enough rotations per batch that the strip is reused many times from cache
// before the next one, few enough that their (c, s) pairs stay in cache too.
constexpr std::size_t kBatchSweepsOfFullLength = 32;

// 256-bit lanes: four per strip, so the carried rows and the row below take
// eight of the sixteen vector registers of AVX2 and nothing spills; AVX-512
// runs the same code on half its width.
typedef double Lanes __attribute__((vector_size(32), aligned(8)));
constexpr std::size_t kLanes = 4, kLanesPerStrip = kStrip / kLanes;

// One strip, held as rows of kStrip doubles from zT row `low` on: the rotation
//   z(k, i + 1) = s z(k, i) + c z(k, i + 1),  z(k, i) = c z(k, i) - s z(k, i + 1)
// carried down the sweep in registers (the new z(k, i) is the next rotation's
// z(k, i + 1)); every product and sum is rounded on its own, as in the scalar
// formulation.
CORVANE_TARGET_CLONES("avx512f", "avx2", "default")
void rotateStrip(double* strip, std::size_t low, const GivensSweep* sweeps, std::size_t sweepCount,
                 const double* rotations) {
  constexpr std::size_t w = kStrip;
  for (std::size_t q = 0; q < sweepCount; ++q) {
    const std::size_t top = sweeps[q].top, count = sweeps[q].count;
    const double* cs = rotations + 2 * sweeps[q].offset;
    double* row = strip + (top - low) * w;
    Lanes carry[kLanesPerStrip];
    for (std::size_t l = 0; l < kLanesPerStrip; ++l) carry[l] = *reinterpret_cast<const Lanes*>(row + l * kLanes);
    for (std::size_t r = 0; r < count; ++r) {
      const double c = cs[2 * r], s = cs[2 * r + 1];
      double* below = row - w;
      for (std::size_t l = 0; l < kLanesPerStrip; ++l) {
        const Lanes x = *reinterpret_cast<const Lanes*>(below + l * kLanes);
        *reinterpret_cast<Lanes*>(row + l * kLanes) = s * x + c * carry[l];
        carry[l] = c * x - s * carry[l];
      }
      row = below;
    }
    for (std::size_t l = 0; l < kLanesPerStrip; ++l) *reinterpret_cast<Lanes*>(row + l * kLanes) = carry[l];
  }
}

}  // namespace

GivensSweeps::GivensSweeps(double* zT, std::size_t n)
    : zT_(zT),
      n_(n),
      capacity_(2 * kBatchSweepsOfFullLength * std::max<std::size_t>(n, 64)),
      strips_(static_cast<std::size_t>(std::max(1, omp_get_max_threads())) * (n + 1) * kStrip) {
  // A sweep has at most n - 1 rotations, so one more never reallocates.
  rotations_.reserve(capacity_ + 2 * n);
}

void GivensSweeps::begin(std::size_t top) {
  openTop_ = top;
  openOffset_ = rotations_.size() / 2;
}

void GivensSweeps::end() {
  const std::size_t count = rotations_.size() / 2 - openOffset_;
  if (count > 0) sweeps_.push_back({openTop_, count, openOffset_});
  if (rotations_.size() >= capacity_) apply();
}

void GivensSweeps::apply() {
  if (!sweeps_.empty()) {
    std::size_t low = n_, high = 1;
    for (const GivensSweep& sweep : sweeps_) {
      low = std::min(low, sweep.top - sweep.count);
      high = std::max(high, sweep.top);
    }
    const std::size_t w = n_ + 1, strips = (n_ + kStrip - 1) / kStrip, rows = high - low + 1;
    // Each rotation costs every lane of every strip two multiply-adds, and
    // rotations_ holds two numbers per rotation.
    const std::size_t multiplyAdds = rotations_.size() * strips * kStrip;
    const int threads = std::min(parallel::threadsFor(multiplyAdds, parallel::kProductPerThread),
                                 static_cast<int>(std::min(strips_.size() / ((n_ + 1) * kStrip), strips)));
    const GivensSweep* sweeps = sweeps_.data();
    const std::size_t sweepCount = sweeps_.size();
    const double* rotations = rotations_.data();
#pragma omp parallel num_threads(threads)
    {
      double* buffer = &strips_[static_cast<std::size_t>(omp_get_thread_num()) * (n_ + 1) * kStrip];
#pragma omp for schedule(dynamic, 1)
      for (std::size_t t = 0; t < strips; ++t) {
        double* column = zT_ + 1 + t * kStrip;
        const std::size_t width = std::min(kStrip, n_ - t * kStrip);
        // Lanes past the matrix's last row are padding: rotated like the
        // others and never copied back.
        for (std::size_t r = 0; r < rows; ++r) {
          std::copy(column + (low + r) * w, column + (low + r) * w + width, buffer + r * kStrip);
          std::fill(buffer + r * kStrip + width, buffer + (r + 1) * kStrip, 0.0);
        }
        rotateStrip(buffer, low, sweeps, sweepCount, rotations);
        for (std::size_t r = 0; r < rows; ++r)
          std::copy(buffer + r * kStrip, buffer + r * kStrip + width, column + (low + r) * w);
      }
    }
  }
  sweeps_.clear();
  rotations_.clear();
}
