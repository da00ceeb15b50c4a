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
class BlasThreads {
 public:
  explicit BlasThreads(int count);
  ~BlasThreads();
  BlasThreads(const BlasThreads&) = delete;
  BlasThreads& operator=(const BlasThreads&) = delete;

 private:
  int ompLimit_;
};
