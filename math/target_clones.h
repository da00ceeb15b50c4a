#pragma once
// Hot kernels are compiled once per instruction set and picked at load time.
// ThreadSanitizer cannot run the load-time resolver (it runs before the
// sanitizer's runtime is up), so its builds get the portable version only.
// A build with CORVANE_KERNELS_AVX2 defined takes the AVX2 version alone, to
// measure it on a machine that also has AVX-512.
#if defined(__SANITIZE_THREAD__)
#define CORVANE_TARGET_CLONES(...)
#elif defined(CORVANE_KERNELS_AVX2)
#define CORVANE_TARGET_CLONES(...) __attribute__((target("avx2")))
#else
#define CORVANE_TARGET_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#endif
