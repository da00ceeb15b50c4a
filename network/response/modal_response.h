#pragma once
// The response of the network to one force on one node, in the two forms a
// simulation step uses. The mode budget times modal steps with this very
// kernel, so the limit it finds holds for the steps that follow.
//
// Mode vectors are stored one mode per row of 3N values (element 3i + a is
// axis a of node i); the response matrix is row-major 3N x 3N.

namespace network {

// out[j] = sum over t < n of row_k[j] c_t, k = modes[t] (or t when modes is
// null), c_t = (row_k[3 node + a] . G) x compliance[k], kept in
// coefficients[t]. Each out[j] starts at 0 and takes its terms in t order.
void sumModalResponse(const double* modeVectors, const double* modeCompliance, int threeN,
                      const double G[3], int node, int n, const int* modes, double* coefficients,
                      double* out);

// out[j] = sum over a of Y[j][3 node + a] G_a, starting at 0.
void sumResponseMatrixResponse(const double* responseMatrix, int threeN, const double G[3], int node,
                               double* out);

}  // namespace network
