#include "math/dense_kernels.h"

#include <algorithm>
#include <vector>

namespace dense {
namespace {

constexpr std::size_t kTileRows = 64, kTileColumns = 128;

typedef double Lanes __attribute__((vector_size(64), aligned(8)));

// One tile of C; 4 x 16 register blocks where they fit, single elements at
// the ragged edges.
__attribute__((target_clones("avx512f", "avx2", "default")))
void multiplyTile(std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1, std::size_t K, Strided A,
                  const double* b, std::size_t ldb, double* c, std::size_t ldc, bool subtract) {
  std::size_t i = i0;
  for (; i + 4 <= i1; i += 4) {
    const double* a0 = A.a + i * A.aRow;
    std::size_t j = j0;
    for (; j + 16 <= j1; j += 16) {
      Lanes acc[4][2] = {};
      const double* bk = b + j;
      const double* ak = a0;
      for (std::size_t k = 0; k < K; ++k, bk += ldb, ak += A.aCol) {
        const Lanes b0 = *reinterpret_cast<const Lanes*>(bk), b1 = *reinterpret_cast<const Lanes*>(bk + 8);
        for (std::size_t r = 0; r < 4; ++r) {
          const double ar = ak[r * A.aRow];
          acc[r][0] += ar * b0;
          acc[r][1] += ar * b1;
        }
      }
      for (std::size_t r = 0; r < 4; ++r) {
        double* cr = c + (i + r) * ldc + j;
        Lanes* c0 = reinterpret_cast<Lanes*>(cr);
        Lanes* c1 = reinterpret_cast<Lanes*>(cr + 8);
        if (subtract) {
          *c0 -= acc[r][0];
          *c1 -= acc[r][1];
        } else {
          *c0 = acc[r][0];
          *c1 = acc[r][1];
        }
      }
    }
    for (; j < j1; ++j)
      for (std::size_t r = 0; r < 4; ++r) {
        double sum = 0.0;
        for (std::size_t k = 0; k < K; ++k) sum += a0[r * A.aRow + k * A.aCol] * b[k * ldb + j];
        double& cij = c[(i + r) * ldc + j];
        cij = subtract ? cij - sum : sum;
      }
  }
  for (; i < i1; ++i)
    for (std::size_t j = j0; j < j1; ++j) {
      double sum = 0.0;
      for (std::size_t k = 0; k < K; ++k) sum += A.a[i * A.aRow + k * A.aCol] * b[k * ldb + j];
      double& cij = c[i * ldc + j];
      cij = subtract ? cij - sum : sum;
    }
}

}  // namespace

void multiply(std::size_t M, std::size_t N, std::size_t K, Strided A, const double* b, std::size_t ldb,
              double* c, std::size_t ldc, Update update, Shape shape) {
  struct Tile {
    std::size_t i0, i1, j0, j1;
  };
  std::vector<Tile> tiles;
  for (std::size_t i0 = 0; i0 < M; i0 += kTileRows) {
    const std::size_t i1 = std::min(M, i0 + kTileRows);
    for (std::size_t j0 = 0; j0 < N; j0 += kTileColumns) {
      if (shape == Shape::LowerTiles && j0 >= i1) break;
      tiles.push_back({i0, i1, j0, std::min(N, j0 + kTileColumns)});
    }
  }
  const bool subtract = update == Update::Subtract;
  const std::size_t count = tiles.size();
#pragma omp parallel for schedule(dynamic, 1) if (M * N * K >= (std::size_t{1} << 18))
  for (std::size_t t = 0; t < count; ++t)
    multiplyTile(tiles[t].i0, tiles[t].i1, tiles[t].j0, tiles[t].j1, K, A, b, ldb, c, ldc, subtract);
}

}  // namespace dense
