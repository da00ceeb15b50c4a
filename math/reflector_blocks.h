#pragma once
// The back-transformation of the eigen solve: C := Q C for the orthogonal Q
// of LAPACK's tridiagonal reduction dsytrd of a lower triangle, the product
// H(1) H(2) ... H(n-1) of the reflectors it leaves below the subdiagonal of
// the reduced matrix.
//
// LAPACK's dormtr applies them 32 at a time, six BLAS calls per block: at
// order 4473 some 800 calls, each a parallel region whose threads wait for
// one another several times inside it. Here the reflectors are applied 256
// at a time, the block's triangular factor coming from one rank-k update
// (T^-1 = diag(1/tau) + the strict upper triangle of V^T V), so the calls are
// few, long and deep enough for BLAS to run them near its peak: order 4473
// on fifteen threads took 0.48 s against dormtr's 0.96 s on the quiet
// development machine; beside 15 busy threads 3.5 s against dormtr's
// 11-13 s on two to eight threads.
namespace symmetric_eigen {

// `reduced` and `tau` as dsytrd('L') left them (column-major, leading
// dimension `ldReduced`, order n); `c` is n x `columns`, column-major with
// leading dimension `ldc`.
void applyReduction(const double* reduced, int ldReduced, const double* tau, int n, double* c, int columns, int ldc);

}  // namespace symmetric_eigen
