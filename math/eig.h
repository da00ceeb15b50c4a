#pragma once
// A self-contained cyclic Jacobi eigen solver for real symmetric matrices,
// eigenvalues in descending order.

class EIG {
 public:
  // a: row-major 0-based n x n symmetric input; values[0..n-1] descending;
  // vectors: row-major n x n, column k the eigenvector of values[k]. On return
  // a holds the rotated matrix: the input's diagonal and lower triangle, the
  // zeroed or reduced elements above the diagonal.
  static void solve(double* a, int n, double* values, double* vectors);
  // Jacobi diagonalisation of the 1-based flat a ((n + 1)^2 doubles, element
  // (i, j) at i (n + 1) + j): d[1..n] eigenvalues, columns of v eigenvectors,
  // *nrot the rotations applied; destroys a above the diagonal.
  static void jacobi(double* a, int n, double* d, double* v, int* nrot);
  // Sorts d[1..n] descending, moving the columns of v along.
  static void eigsrt(double* d, double* v, int n);
};
