#pragma once
// The response matrix Y = W^T diag(c) W of modes stored one per row
// (W: modes x n, row k = mode k): Y[j][i] = sum over k = 0, 1, ... in that
// order of (c[k] W[k][j]) W[k][i]. Every element is accumulated from 0 in
// exactly that order, so the result is bit for bit that of the plain triple
// loop over a temporary T[j][k] = c[k] W[k][j]; only the traversal is tiled
// and spread over the cores.
#include <cstddef>

namespace network {

// response: n x n row-major, fully overwritten. Needs no temporary of the
// size of W.
void buildResponseMatrix(const double* modes, const double* compliance, std::size_t modeRows,
                         std::size_t n, double* response);

}  // namespace network
