#pragma once
// Whole-matrix helpers for the n x n block of a 1-based flat matrix (element
// (i, j) at i (n + 1) + j).
#include <cstddef>

namespace flat_square {

// Exchanges (i, j) and (j, i) for all i < j, tile by tile on all cores.
void transposeInPlace(double* a, std::size_t n);

// True when no element of the block is a NaN or an infinity.
bool allFinite(const double* a, std::size_t n);

}  // namespace flat_square
