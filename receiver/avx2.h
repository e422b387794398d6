// SPDX-License-Identifier: MIT
// AVX2 in the soft search, chosen at run time so that one build runs on any x86-64: each hot
// loop is one body built twice, into an entry point for AVX2 and a portable one, with the same
// results; functions written for AVX2 sit beside portable ones the same way. Private to the
// receiver library.
#pragma once

// JT65_RECEIVER_PORTABLE leaves AVX2 out, so that the portable code can be tested on a processor
// that has it.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(JT65_RECEIVER_PORTABLE)
#define JT65_RECEIVER_AVX2 1

#include <cstdlib>

namespace jt65::receiver {

inline bool has_avx2() noexcept {
#ifdef JT65_COVERAGE_BOTH_PATHS
    static const bool has =
        __builtin_cpu_supports("avx2") && std::getenv("JT65_PORTABLE") == nullptr;
#else
    static const bool has = __builtin_cpu_supports("avx2");
#endif
    return has;
}

}  // namespace jt65::receiver
#endif

// The two entry points: everything the body calls in its file is built into each, so the body's
// vector code is AVX2 code in the one.
#define JT65_AVX2_ENTRY [[gnu::target("avx2"), gnu::flatten]]
#define JT65_PORTABLE_ENTRY [[gnu::flatten]]

// For helpers of those bodies: inlined always. They take and give vectors by reference, as clang
// refuses a 32-byte vector passed by value between a function built for AVX2 and one built
// without, inlined or not.
#define JT65_LANE_HELPER [[gnu::always_inline]] inline
