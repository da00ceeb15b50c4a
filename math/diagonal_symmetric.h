#pragma once
// The real symmetric eigenproblem on 1-based flat square matrices: an n x n
// matrix occupies (n + 1)^2 doubles with element (i, j), 1 <= i, j <= n, at
// index i (n + 1) + j; the vectors d and e have n + 1 doubles, element i at
// index i. Row 0, column 0 and index 0 are not used.
//
// The routines keep no state, so independent solves may run at the same time.
// Each step takes as many OpenMP threads as its size pays for (see
// parallel_work.h); the results do not depend on the number.

class DiagonalSymmetric {
 public:
  // Householder reduction of the symmetric a to tridiagonal form. a is
  // overwritten by the orthogonal matrix of the reduction; d[1..n] receives
  // the diagonal and e[1..n] the sub-diagonal, e[1] = 0.
  static void tred2(double* a, int n, double* d, double* e);

  // Implicit-shift QL on the tridiagonal form (d, e) from tred2; z is the
  // matrix tred2 left in a. On success d[k] is the k-th eigenvalue and
  // column k of z its unit eigenvector; e is destroyed. Returns false, after
  // a console warning, when d, e or z hold a value that is not finite (then
  // nothing is changed) or when the iteration does not converge within its
  // limit (then the arrays hold the state reached).
  static bool tqli(double* d, double* e, int n, double* z);

  // Sorts d[1..n] ascending and moves the columns of v along; among equal
  // values the later index is taken first.
  static void eigsrt(double* d, double* v, int n);

  // sqrt(a^2 + b^2) without overflow or destructive underflow.
  static double pythag(double a, double b);

  // tred2, tqli and eigsrt in that order: on success a holds the unit
  // eigenvectors in its columns and d[1..n] the eigenvalues ascending; e is
  // work space of n + 1 doubles. Returns tqli's result.
  static bool solve(double* a, int n, double* d, double* e);
};
