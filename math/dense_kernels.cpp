#include "math/dense_kernels.h"

#include "math/parallel_work.h"
#include "math/target_clones.h"

#include <algorithm>
#include <vector>

namespace dense {
namespace {

// Tile sizes are multiples of the 4 x 16 register block, so only tiles cut short by the end of C
// reach the edge loops.
constexpr std::size_t kTileRows = 64, kTileColumns = 128, kDepthBlock = 256;

// 256-bit lanes in 4 x 8 register blocks: eight accumulators, two rows of B
// and a broadcast fit the sixteen vector registers of AVX2 without spilling.
typedef double Lanes __attribute__((vector_size(32), aligned(8)));
constexpr std::size_t kLanes = 4, kBlockColumns = 2 * kLanes;

enum class Store { Assign, Add, Subtract };

// C(i0..i1, j0..j1) op= A(i0..i1, k0..k0+K) B, B row-major with row stride
// ldb; 4 x 8 register blocks where they fit, single elements at the ragged
// edges.
CORVANE_TARGET_CLONES("avx512f", "avx2", "default")
void multiplyBlock(std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1, std::size_t k0, std::size_t K,
                   Strided A, const double* b, std::size_t ldb, double* c, std::size_t ldc, Store store) {
  auto put = [store](double& target, double value) {
    target = store == Store::Assign ? value : (store == Store::Add ? target + value : target - value);
  };
  std::size_t i = i0;
  for (; i + 4 <= i1; i += 4) {
    const double* a0 = A.a + i * A.aRow + k0 * A.aCol;
    std::size_t j = j0;
    for (; j + kBlockColumns <= j1; j += kBlockColumns) {
      Lanes acc[4][2] = {};
      const double* bk = b + (j - j0);
      const double* ak = a0;
      for (std::size_t k = 0; k < K; ++k, bk += ldb, ak += A.aCol) {
        const Lanes b0 = *reinterpret_cast<const Lanes*>(bk), b1 = *reinterpret_cast<const Lanes*>(bk + kLanes);
        for (std::size_t r = 0; r < 4; ++r) {
          const double ar = ak[r * A.aRow];
          acc[r][0] += ar * b0;
          acc[r][1] += ar * b1;
        }
      }
      for (std::size_t r = 0; r < 4; ++r) {
        Lanes* c0 = reinterpret_cast<Lanes*>(c + (i + r) * ldc + j);
        Lanes* c1 = reinterpret_cast<Lanes*>(c + (i + r) * ldc + j + kLanes);
        if (store == Store::Assign) {
          *c0 = acc[r][0];
          *c1 = acc[r][1];
        } else if (store == Store::Add) {
          *c0 += acc[r][0];
          *c1 += acc[r][1];
        } else {
          *c0 -= acc[r][0];
          *c1 -= acc[r][1];
        }
      }
    }
    for (; j < j1; ++j)
      for (std::size_t r = 0; r < 4; ++r) {
        double sum = 0.0;
        for (std::size_t k = 0; k < K; ++k) sum += a0[r * A.aRow + k * A.aCol] * b[k * ldb + (j - j0)];
        put(c[(i + r) * ldc + j], sum);
      }
  }
  for (; i < i1; ++i)
    for (std::size_t j = j0; j < j1; ++j) {
      double sum = 0.0;
      for (std::size_t k = 0; k < K; ++k) sum += A.a[i * A.aRow + (k0 + k) * A.aCol] * b[k * ldb + (j - j0)];
      put(c[i * ldc + j], sum);
    }
}

// One tile of C over the whole depth, a block of B rows at a time. Each block
// is copied into a contiguous buffer first: rows of B far apart would
// otherwise each sit on a memory page of their own.
void multiplyTile(std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1, std::size_t K, Strided A,
                  const double* b, std::size_t ldb, double* c, std::size_t ldc, bool subtract, double* buffer) {
  const std::size_t width = j1 - j0;
  for (std::size_t k0 = 0; k0 < K; k0 += kDepthBlock) {
    // K = 600 gives depths 256, 256 and 88.
    const std::size_t depth = std::min(kDepthBlock, K - k0);
    for (std::size_t k = 0; k < depth; ++k)
      std::copy(b + (k0 + k) * ldb + j0, b + (k0 + k) * ldb + j1, buffer + k * width);
    // The first block overwrites C, so C needs no initial values, and later blocks must add to it.
    // Subtracting accumulates correctly from the first block on.
    const Store store = subtract ? Store::Subtract : (k0 == 0 ? Store::Assign : Store::Add);
    multiplyBlock(i0, i1, j0, j1, k0, depth, A, buffer, width, c, ldc, store);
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
      // From here on the tiles of this row lie wholly above the diagonal. With M = N = 200, rows 0
      // to 63 keep only the tile at column 0, while rows 128 to 191 also keep the one at column
      // 128.
      if (shape == Shape::LowerTiles && j0 >= i1) break;
      tiles.push_back({i0, i1, j0, std::min(N, j0 + kTileColumns)});
    }
  }
  const bool subtract = update == Update::Subtract;
  const std::size_t count = tiles.size();
  // An empty sum is zero: assignment has to clear C, which the depth loop would never touch, and
  // subtraction leaves it as it is.
  if (K == 0) {
    if (!subtract)
      for (const Tile& tile : tiles)
        for (std::size_t i = tile.i0; i < tile.i1; ++i) std::fill(c + i * ldc + tile.j0, c + i * ldc + tile.j1, 0.0);
    return;
  }
#pragma omp parallel num_threads(parallel::threadsFor(M * N * K, parallel::kProductPerThread))
  {
    // Declared inside the parallel region so that each thread packs into its own buffer, sized for
    // the largest block.
    std::vector<double> buffer(kDepthBlock * kTileColumns);
#pragma omp for schedule(dynamic, 1)
    for (std::size_t t = 0; t < count; ++t)
      multiplyTile(tiles[t].i0, tiles[t].i1, tiles[t].j0, tiles[t].j1, K, A, b, ldb, c, ldc, subtract,
                   buffer.data());
  }
}

}  // namespace dense
