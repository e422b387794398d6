// SPDX-License-Identifier: MIT
// AVX2 in the soft search, chosen at run time so that one build runs on any x86-64: functions
// written for AVX2 beside portable ones, and hot loops built twice by the compiler, with the
// program loader choosing which one runs (the same results either way). Private to the receiver
// library.
#pragma once

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define JT65_RECEIVER_AVX2 1

namespace jt65::receiver {

inline bool has_avx2() noexcept {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace jt65::receiver
#endif

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define JT65_RECEIVER_THREAD_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define JT65_RECEIVER_THREAD_SANITIZER 1
#endif

// The loader's choice runs before the thread sanitizer's run-time is set up, and crashes there;
// a build for that sanitizer keeps the one version.
#if defined(JT65_RECEIVER_AVX2) && !defined(JT65_RECEIVER_THREAD_SANITIZER)
#define JT65_AVX2_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define JT65_AVX2_CLONES
#endif

// For the helpers of those loops that take or give vectors by value: inlined always. A clone
// built for AVX2 passes a 32-byte vector in a register where a helper built for any x86-64 looks
// for it in memory; lambdas, too, are built for any x86-64 whatever encloses them.
#define JT65_LANE_HELPER [[gnu::always_inline]] inline
// The same for a lambda, after its parameters.
#define JT65_LAMBDA_INLINE __attribute__((always_inline))
