#include "math/matrix_routines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

TEST(MatrixRoutines, TransposeOfTwoByThree) {
  const double src[] = {1, 2, 3, 4, 5, 6};
  double dst[6] = {};
  MatrixRoutines<double>::transposeMatrix(src, dst, 2, 3);
  EXPECT_EQ(std::vector<double>(dst, dst + 6), (std::vector<double>{1, 4, 2, 5, 3, 6}));
}

TEST(MatrixRoutines, PointAndRotationByColumnMajorTransform) {
  // Rotation of 90 degrees about z, then translation (5, 6, 7).
  const double M[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
  const double p[3] = {1, 2, 3};
  double out[3];
  MatrixRoutines<double>::multiplyPoint(p, M, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{3, 7, 10}));
  MatrixRoutines<double>::MultiplyRotationVector(p, M, out);
  EXPECT_EQ(std::vector<double>(out, out + 3), (std::vector<double>{-2, 1, 3}));
}

std::vector<double> randomMatrix(std::size_t count, std::uint64_t seed) {
  std::mt19937_64 engine(seed);
  std::vector<double> m(count);
  for (double& x : m) x = static_cast<double>(engine() >> 11) * 0x1.0p-52 - 1.0;
  return m;
}

// The product clears each entry and accumulates in ascending k whatever C
// held before, and the blocked, threaded loops keep that order: the result is
// the textbook triple loop bit for bit. Sizes cross the row, column and depth
// blocks; a row stride of C wider than B's shows that colsC is honoured.
TEST(MatrixRoutines, MultiplyClearsCAndMatchesTheTripleLoopBitForBit) {
  struct Case {
    int rowsA, colsA, colsB, colsC;
  };
  const Case cases[] = {{2, 3, 2, 2}, {37, 300, 530, 530}, {70, 129, 17, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rowsA << "x" << c.colsA << " * " << c.colsA << "x" << c.colsB);
    const std::vector<double> A = randomMatrix(static_cast<std::size_t>(c.rowsA) * c.colsA, 1);
    const std::vector<double> B = randomMatrix(static_cast<std::size_t>(c.colsA) * c.colsB, 2);
    std::vector<double> C(static_cast<std::size_t>(c.rowsA) * c.colsC, 1e300), expected = C;
    for (int i = 0; i < c.rowsA; ++i)
      for (int j = 0; j < c.colsB; ++j) {
        double sum = 0.0;
        for (int k = 0; k < c.colsA; ++k) sum += A[i * c.colsA + k] * B[k * c.colsB + j];
        expected[i * c.colsC + j] = sum;
      }
    MatrixRoutines<double>::matrixMultiply(A.data(), B.data(), C.data(), c.rowsA, c.colsA, c.colsA, c.colsB,
                                           c.rowsA, c.colsC);
    EXPECT_EQ(std::memcmp(C.data(), expected.data(), C.size() * sizeof(double)), 0);
  }
}

}  // namespace
