#pragma once
// A 2-D array as one contiguous block of rows x cols elements plus an array of
// row pointers into it; row i starts at element i x cols. Neither part is
// initialised. Sizes are computed in size_t, so rows x cols beyond 32 bits is
// only limited by memory; a negative size counts as zero.
#include <cstddef>
#include <memory>

template <typename T>
T** Allocate2DArray(int rows, int cols) {
  const std::size_t r = rows > 0 ? static_cast<std::size_t>(rows) : 0;
  const std::size_t c = cols > 0 ? static_cast<std::size_t>(cols) : 0;
  // At least one row pointer, so that the block can always be found again.
  T** pointers = new T*[r > 0 ? r : 1];
  try {
    pointers[0] = new T[r * c];
  } catch (...) {
    delete[] pointers;
    throw;
  }
  for (std::size_t i = 1; i < r; ++i) pointers[i] = pointers[0] + i * c;
  return pointers;
}

template <typename T>
void Free2DArray(T** p) {
  if (!p) return;
  delete[] p[0];
  delete[] p;
}

template <typename T>
struct Free2DArrayDeleter {
  void operator()(T** p) const { Free2DArray(p); }
};

// An owned 2-D array of Allocate2DArray, freed by Free2DArray.
template <typename T>
using Owned2DArray = std::unique_ptr<T*[], Free2DArrayDeleter<T>>;

template <typename T>
Owned2DArray<T> AllocateOwned2DArray(int rows, int cols) {
  return Owned2DArray<T>(Allocate2DArray<T>(rows, cols));
}
