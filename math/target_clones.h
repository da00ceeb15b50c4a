#pragma once
// Hot kernels are compiled once per instruction set and picked at load time.
// ThreadSanitizer cannot run the load-time resolver (it runs before the
// sanitizer's runtime is up), so its builds get the portable version only.
#if defined(__SANITIZE_THREAD__)
#define CORVANE_TARGET_CLONES(...)
#else
#define CORVANE_TARGET_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#endif
