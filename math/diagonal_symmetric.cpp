/*
 * Chains reduction, iteration and sorting into one solve, leaving the results unsorted when the
 * iteration fails.
 */
#include "math/diagonal_symmetric.h"

#include <cmath>

#include "math/eigen_sort.h"

double DiagonalSymmetric::pythag(double a, double b) {
  const double absa = std::fabs(a), absb = std::fabs(b);
  if (absa > absb) {
    const double ratio = absb / absa;
    return absa * std::sqrt(1.0 + ratio * ratio);
  }
  if (absb == 0.0) return 0.0;
  // Dividing by the larger magnitude keeps the square at most 1: for 3 and 4 the result is 4 *
  // sqrt(1 + 0.5625) = 5.
  const double ratio = absa / absb;
  return absb * std::sqrt(1.0 + ratio * ratio);
}

void DiagonalSymmetric::eigsrt(double* d, double* v, int n) {
  eigen_sort::sortWithColumns(d, v, n, [](double candidate, double best) { return candidate <= best; });
}

bool DiagonalSymmetric::solve(double* a, int n, double* d, double* e) {
  tred2(a, n, d, e);
  if (!tqli(d, e, n, a)) return false;
  eigsrt(d, a, n);
  return true;
}
