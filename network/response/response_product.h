#pragma once
// The response matrix Y = W^T diag(c) W of modes stored one per row
// (W: modes x n, row k = mode k): Y[j][i] = sum over k of c[k] W[k][j] W[k][i].
// Formed by BLAS as rank-k updates of the lower triangle with the rows
// scaled by sqrt(|c[k]|) (modes of negative compliance subtracted), then
// mirrored, so Y is exactly symmetric. It agrees with the plain triple loop
// to rounding, and does not depend on the sign of any mode.
#include <cstddef>

namespace network {

// response: n x n row-major, fully overwritten. Needs no temporary of the
// size of W.
void buildResponseMatrix(const double* modes, const double* compliance, std::size_t modeRows,
                         std::size_t n, double* response);

}  // namespace network
