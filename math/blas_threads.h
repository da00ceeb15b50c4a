#pragma once
// The number of threads OpenBLAS takes for the calls made inside one scope.
//
// Corvane links the OpenMP build of OpenBLAS: its threads are libgomp's
// threads, the same pool our own parallel regions use, so the two never run
// more threads than the count asked for, and after a call they wait the way
// our regions do (a short spin, then asleep; see start_up/). That build
// takes its count from the calling thread's OpenMP limit, which
// openblas_set_num_threads also sets; the scope puts the limit back when it
// ends, so parallel regions after it keep theirs.
//
// OpenBLAS is never called from inside a parallel region of ours: the build
// Debian 12 ships (0.3.21) gave wrong products when several threads of one
// region ran dormtr on their own columns at once.
#include <cstddef>

// Threads for one long BLAS-3 call (a rank-k update of Y, a block of the
// eigen solve's back-transformation) of `multiplyAdds` work: one per 64 Mi
// multiply-adds, some 4 ms of a core, up to every thread. OpenBLAS's
// threads wait for one another inside such a call, and on a machine whose
// cores other programs keep busy each wait can cost a time slice: the
// back-transformation of order 1056 took 0.07-0.12 s on one thread and
// 0.2-0.3 s on two to fifteen beside 15 busy threads, 0.06 s and 0.02 s on
// the quiet machine; that of order 4473 3.5 s on one thread and on
// fifteen beside the busy threads, 3.3 s and 0.48 s quiet. The counts here
// and in the eigen solve are chosen for the quiet machine an analysis
// mostly runs on. Calls that synchronise far more often (the tridiagonal
// reduction, divide and conquer) take their own, smaller counts.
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
