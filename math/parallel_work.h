#pragma once
// How many OpenMP threads a parallel region gets, chosen from the size of its
// work. Waking and joining a team costs tens of microseconds on an idle
// machine and up to a scheduler time slice per straggler on a busy one, so a
// region only takes another thread once each thread has enough work to pay
// for it, and small regions stay on the calling thread. The counts depend on
// the work alone (and the thread limit), never on the machine's load, and
// every region splits its work so that results do not depend on the count.
//
// The crossovers were measured on the development machine (15-core AMD
// EPYC, medians, with other programs keeping it at a load average of 70):
// with passive waiting a region costs about 10 us per thread it wakes (2
// threads 10-20 us, 8 threads 50-150 us, 15 threads 130-350 us), the same
// with one busy thread of our own per core; with the runtime's default
// spinning, regions of four or more threads took 8-24 ms under that load.
// A streaming step of 1 Mi elements ran no faster on two threads than on
// one (bandwidth shared with the other programs), a blocked product gained
// from two threads at about 7 Mi multiply-adds and from eight at 16 Mi. So
// each thread gets about 0.1 to 0.4 ms of work, many times what waking it
// costs: small and middling steps stay on the calling thread.
#include <cstddef>

namespace parallel {

// Elements of a streaming step (copy, transpose, fill, row exchanges, the
// matrix-vector product of the Householder reduction).
inline constexpr std::size_t kStreamingPerThread = std::size_t{1} << 19;
// Multiply-adds of a cache-blocked product or of batched rotations.
inline constexpr std::size_t kProductPerThread = std::size_t{1} << 22;
// Steps bound by memory bandwidth saturate it with this many threads; more
// only add stragglers at every join (the reduction of order 3528 ran in less
// than half the time on 8 threads than on all 15 cores).
inline constexpr std::size_t kMemoryBoundThreads = 8;

// The thread count for `work` units of which each thread should get at least
// `perThread`: 1 for small work, at most `most` and the OpenMP limit.
int threadsFor(std::size_t work, std::size_t perThread, std::size_t most = static_cast<std::size_t>(-1));

}  // namespace parallel
