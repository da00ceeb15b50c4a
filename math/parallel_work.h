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
// EPYC, passive waiting; figures are medians). On an idle machine two
// threads beat one from about 32 Ki streamed elements and from about 1 Mi
// multiply-adds of a blocked product, a region costing some microseconds.
// With one busy thread per core a region of four or more threads took 8 to
// 24 ms whatever its size, a time slice or more for each late thread, while
// two threads stayed within microseconds. So each thread gets many times the
// idle crossover, about 0.3 ms of work: small and middling steps stay on the
// calling thread, and only steps long enough to absorb a late thread spread.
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
