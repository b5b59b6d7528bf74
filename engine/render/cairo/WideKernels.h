#pragma once
// What the samplers' AVX2 kernels need: the intrinsics, and attributes that compile one function for AVX2
// while the rest of the program stays portable (the kernel is chosen at run time, see wideSamplingAvailable).
// Engine-internal.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ZB_WIDE_SAMPLER 1
#define ZB_WIDE __attribute__((target("avx2")))
#define ZB_WIDE_INLINE __attribute__((target("avx2"), always_inline)) inline
#endif
