#pragma once
// The number of threads OpenBLAS takes for the calls made inside one scope.
//
// Corvane links the OpenMP build of OpenBLAS: its threads are libgomp's
// threads, the same pool our own parallel regions use, so the two never run
// more threads than the count asked for, and after a call they wait the way
// our regions do (passively in the programs, see start_up/). That build
// takes its count from the calling thread's OpenMP limit, which
// openblas_set_num_threads also sets; the scope puts the limit back when it
// ends, so parallel regions after it keep theirs.
#include <cstddef>

// Threads for a BLAS-3 call (blocked products, the back-transformation of
// the eigen solve) of `multiplyAdds` work: one per 2 Gi multiply-adds, at
// most eight. OpenBLAS's threaded products wait for one another inside the
// call, so on a machine whose cores other programs keep busy a thread that
// is descheduled holds up the rest: with a load average of 30-60 on the 15
// cores of the development machine, dormtr of order 3528 took 2.3 s on one
// thread and on four, 5.1 s on fifteen; of order 1053, 0.06 s on one and
// 0.3-0.4 s on four or fifteen, and the whole solve of order 1053 beside 15
// busy threads 1.5 s on four. On a quiet machine the same calls gain from
// threads only from orders of a few thousand on.
int blasProductThreads(std::size_t multiplyAdds);

class BlasThreads {
 public:
  explicit BlasThreads(int count);
  ~BlasThreads();
  BlasThreads(const BlasThreads&) = delete;
  BlasThreads& operator=(const BlasThreads&) = delete;

 private:
  int ompLimit_;
};
