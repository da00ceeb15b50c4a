// Linked into programs only (Pelorin, the solver benchmarks, the math tests),
// never into a library: restarting a process is the program's decision.
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr char kPassiveWaiting[] = "OMP_WAIT_POLICY=PASSIVE";

bool chosen(char** envp, const char* name) {
  const std::size_t length = std::strlen(name);
  for (char** entry = envp; *entry; ++entry)
    if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=') return true;
  return false;
}

// Threads that finish a region early must sleep, not spin: on a machine
// whose cores other programs keep busy, a spinning thread takes the time
// slice of the thread everyone is waiting for. The OpenMP runtime reads its
// wait policy from the environment once, in its own initialiser, and has no
// call to change it. The C library's initialiser, which runs before it,
// puts back the environment the program was started with, so setting the
// variable from here is lost; the program starts itself again with it set
// instead, before anything of it has run. A policy or spin count the user
// chose is kept, and where the restart fails the program runs on as it is.
void preferPassiveWaiting(int, char** argv, char** envp) {
  if (envp == nullptr || chosen(envp, "OMP_WAIT_POLICY") || chosen(envp, "GOMP_SPINCOUNT")) return;
  std::size_t count = 0;
  while (envp[count]) ++count;
  auto** environment = static_cast<char**>(std::malloc((count + 2) * sizeof(char*)));
  if (environment == nullptr) return;
  std::memcpy(environment, envp, count * sizeof(char*));
  environment[count] = const_cast<char*>(kPassiveWaiting);
  environment[count + 1] = nullptr;
  execve("/proc/self/exe", argv, environment);
  std::free(environment);
}

}  // namespace

// An entry of the executable's pre-initialisation array runs before any
// library's initialiser.
__attribute__((section(".preinit_array"), used)) void (*const passiveWaitingAtStart)(int, char**, char**) =
    preferPassiveWaiting;

