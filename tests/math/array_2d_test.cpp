/*
 * Checks that the 2D allocator lays its rows end to end in one block and that degenerate sizes can
 * still be freed.
 */
#include "math/array_2d.h"

#include <gtest/gtest.h>

namespace {

TEST(Array2D, RowsPointIntoOneContiguousBlock) {
  double** a = Allocate2DArray<double>(3, 4);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a[i], a[0] + 4 * i);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) a[i][j] = 10 * i + j;
  // Reads across row ends: element 11 is row 2, column 3, hence 23.
  EXPECT_EQ(a[0][11], 23.0);
  Free2DArray(a);

  int** b = Allocate2DArray<int>(2, 5);
  EXPECT_EQ(b[1], b[0] + 5);
  Free2DArray(b);
}

TEST(Array2D, EmptyAndNegativeSizesAllocateNothingToIndex) {
  for (int rows : {0, -3}) {
    double** a = Allocate2DArray<double>(rows, 4);
    ASSERT_NE(a, nullptr);
    Free2DArray(a);
  }
  Free2DArray<double>(nullptr);
}

}  // namespace
