#pragma once
// How many OpenMP threads a parallel region gets, chosen from the size of its
// work. Waking and joining a team costs tens of microseconds on an idle
// machine and up to a scheduler time slice per straggler on a busy one, so a
// region only takes another thread once each thread has enough work to pay
// for it, and small regions stay on the calling thread. The counts depend on
// the work alone (and the thread limit), never on the machine's load, and
// every region splits its work so that results do not depend on the count.
//
// The crossovers below were measured on the 15-core development machine
// (AMD EPYC, passive waiting): the smallest work at which two threads beat
// one, and the work per thread above which more threads keep paying.
#include <cstddef>

namespace parallel {

// Elements of a streaming step (copy, transpose, scaling, row exchanges):
// below about 64 Ki elements one thread copies faster than a team starts.
inline constexpr std::size_t kStreamingPerThread = std::size_t{1} << 16;
// Multiply-adds of a cache-blocked product: the crossover lies near
// 1 Mi multiply-adds, about 100 microseconds of one core.
inline constexpr std::size_t kProductPerThread = std::size_t{1} << 20;
// Steps bound by memory bandwidth saturate it with this many threads; more
// only add stragglers at every join (the reduction of order 3528 ran in less
// than half the time on 8 threads than on all 15 cores).
inline constexpr std::size_t kMemoryBoundThreads = 8;

// The thread count for `work` units of which each thread should get at least
// `perThread`: 1 for small work, at most `most` and the OpenMP limit.
int threadsFor(std::size_t work, std::size_t perThread, std::size_t most = kMemoryBoundThreads * 64);

}  // namespace parallel
