#pragma once
// The eigen solve of the network analysis. Two solvers give the same
// results to rounding, apart from the sign of each eigenvector:
//  - the engine: LAPACK through OpenBLAS, which carries the machine's
//    vector width and cores: the tridiagonal reduction dsytrd, divide and
//    conquer (the MRRR eigensolver for a part of the spectrum), and the
//    reduction's reflectors applied in wide blocks (reflector_blocks.h);
//  - the reference: DiagonalSymmetric's tred2, tqli and eigsrt, the
//    formulation the engine is tested against.
// The engine runs unless the environment variable CORVANE_EIGEN_SOLVER is
// "reference" when the solver is first asked for; it is read once per run.
namespace symmetric_eigen {

enum class Solver { Engine, Reference };

Solver chosen();
const char* name(Solver solver);

// The `count` lowest eigenpairs (1 <= count <= n) of the symmetric a, a
// 1-based flat matrix of order n, whose lower triangle is read and
// destroyed: values[1..count] ascending, and eigenvector k (k = 1..count) in
// row k - 1 of `vectors` (count x n, row-major), unit length, of either sign.
// Returns false after a console warning when a holds a value that is not a
// finite number or LAPACK reports a failure.
bool engineLowest(double* a, int n, int count, double* values, double* vectors);

}  // namespace symmetric_eigen
