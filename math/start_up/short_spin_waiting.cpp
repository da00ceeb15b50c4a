// Linked into programs only (Pelorin, the solver benchmarks, the math tests),
// never into a library: restarting a process is the program's decision.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kShortSpin[] = "GOMP_SPINCOUNT=10000";

bool chosen(char** envp, const char* name) {
  const std::size_t length = std::strlen(name);
  for (char** entry = envp; *entry; ++entry)
    if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=') return true;
  return false;
}

// A thread that finishes a region early spins a little for the next one,
// then sleeps. The tridiagonal reduction of the eigen solve opens thousands
// of short regions: waking sleeping threads for each of them made it eight
// times slower (order 4473 on eight threads: 5.0 s asleep at once, 0.76 s
// with 10000 spins, 0.66 s spinning without end) on the quiet development
// machine. Spinning without end, or for the runtime's default 300000
// spins, takes the time slices of the threads everyone waits for on a
// machine whose cores other programs keep busy (the same reduction beside
// 15 busy threads: 1.6-3.2 s with 10000 spins, 6-13 s with 100000). 10000
// spins last well under a millisecond: a second after the analysis no
// thread of ours is left running beside the servo loop.
//
// The OpenMP runtime reads its wait policy from the environment once, in
// its own initialiser, and has no call to change it. The C library's
// initialiser, which runs before it, puts back the environment the program
// was started with, so setting the variable from here is lost; the program
// starts itself again with it set instead, before anything of it has run. A
// policy or spin count the user chose is kept, and where the restart fails
// the program runs on as it is.
void preferShortSpin(int, char** argv, char** envp) {
  if (envp == nullptr || chosen(envp, "OMP_WAIT_POLICY") || chosen(envp, "GOMP_SPINCOUNT")) return;
  std::size_t count = 0;
  while (envp[count]) ++count;
  auto** environment = static_cast<char**>(std::malloc((count + 2) * sizeof(char*)));
  if (environment == nullptr) return;
  std::memcpy(environment, envp, count * sizeof(char*));
  environment[count] = const_cast<char*>(kShortSpin);
  environment[count + 1] = nullptr;
  execve("/proc/self/exe", argv, environment);
  std::free(environment);
}

}  // namespace

// An entry of the executable's pre-initialisation array runs before any
// library's initialiser.
__attribute__((section(".preinit_array"), used)) void (*const shortSpinAtStart)(int, char**, char**) =
    preferShortSpin;

