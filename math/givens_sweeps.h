#pragma once
// The Givens rotations of consecutive QL sweeps, recorded while the
// tridiagonal iteration runs and applied in batches to the eigenvector matrix.
//
// One sweep from row `top` rotates the column pairs (i, i + 1) of z for
// i = top - 1, top - 2, ... in that order, every row of z alike. The rows of z
// are independent, so a batch of sweeps is applied strip by strip of rows:
// each strip takes all sweeps of the batch, in order, while it is in cache,
// and each element sees exactly the operations, in the order, of rotating the
// whole matrix sweep after sweep. The matrix is held transposed meanwhile
// (zT(i, k) = z(k, i)), so a strip of rows of z is a run of adjacent elements
// in each row of zT; each strip is copied into a contiguous buffer of its
// thread for the batch, as its rows of zT lie one memory page or more apart.
#include <cstddef>
#include <vector>

// The rotations of z(., i + 1), z(., i) for i = top - 1 down to top - count,
// their (c, s) pairs at offset, offset + 1, ... of the batch.
struct GivensSweep {
  std::size_t top, count, offset;
};

class GivensSweeps {
 public:
  // zT: the transposed eigenvector matrix, 1-based flat of order n.
  GivensSweeps(double* zT, std::size_t n);

  void begin(std::size_t top);
  // The next rotation of the open sweep.
  void add(double c, double s) {
    rotations_.push_back(c);
    rotations_.push_back(s);
  }
  // Closes the open sweep; applies the batch once it is large enough.
  void end();
  // Applies every recorded sweep and starts an empty batch.
  void apply();

 private:
  double* zT_;
  std::size_t n_;
  std::size_t capacity_;
  std::size_t openTop_ = 0, openOffset_ = 0;
  std::vector<GivensSweep> sweeps_;
  std::vector<double> rotations_;  // c, s of each rotation, sweep after sweep
  std::vector<double> strips_;     // one strip buffer per thread
};
