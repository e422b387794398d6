// SPDX-License-Identifier: MIT
// Runs the channel-order entry points on 2000 seeded random words of one case, with only the
// calls under callgrind's instrumentation, so that instructions per call = collected / calls.
// Usage: rs_instructions CASE [CALLS], CASE one of encode, clean, e1, e25, e26, e10f31, f51 (51
// erasures and no error, through jt65::correct as the receiver's candidate search calls it), or
// a decode case prefixed "general-": the same words through rs_decode_block on a codec of the
// same parameters held to the general path (the traced decoder's untraced twin).
#include <valgrind/callgrind.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "jt65/rs/channel.h"
#include "jt65/rs/code.h"
#include "jt65/rs/codec.h"
#include "jt65/rs/decoder.h"
#include "words.h"

namespace {

constexpr int WORDS = 2000;

using bench_words::make_words;

struct Case {
    const char* name;
    int errors, erasures;
};

constexpr Case CASES[] = {{"clean", 0, 0}, {"e1", 1, 0},       {"e25", 25, 0},
                          {"e26", 26, 0},  {"e10f31", 10, 31}, {"f51", 0, 51}};

const Case* find_case(const std::string& name) {
    for (const Case& candidate : CASES) {
        if (name == candidate.name) return &candidate;
    }
    return nullptr;
}

// The general path works in codec order: index k holds channel symbol 62 - k.
int decode_general(const rs_codec* rs, const std::array<int, 63>& channel,
                   const std::array<int, 51>& erasures, int count) {
    std::array<int, 63> word;
    for (int k = 0; k < 63; ++k)
        word[static_cast<size_t>(k)] = channel[static_cast<size_t>(62 - k)];
    std::array<int, 52> era_pos{};
    std::copy(erasures.begin(), erasures.begin() + count, era_pos.begin());
    return rs_decode_block(rs, word.data(), era_pos.data(), count) + word[0];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: rs_instructions encode|clean|e1|e25|e26|e10f31|f51 [CALLS]\n");
        return 2;
    }
    const std::string which = argv[1];
    const long calls = argc > 2 ? std::strtol(argv[2], nullptr, 10) : WORDS;
    int sink = 0;
    if (which == "encode") {
        const auto words = make_words(WORDS, 0, 0, 1);
        std::array<int, 63> channel;
        rs_encode(words[0].symbols.data(), channel.data());  // first call outside the count
        CALLGRIND_START_INSTRUMENTATION;
        for (long i = 0; i < calls; ++i) {
            rs_encode(words[static_cast<size_t>(i % WORDS)].symbols.data(), channel.data());
            sink += channel[0];
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    } else if (which.starts_with("general-")) {
        const Case* c = find_case(which.substr(8));
        const rs_codec_ptr rs{rs_create(6, 0x43, 3, 1, 51, 0)};
        if (c == nullptr || !rs) {
            std::fprintf(stderr, "rs_instructions: unknown case '%s'\n", which.c_str());
            return 2;
        }
        rs->fast = nullptr;
        const auto words =
            make_words(WORDS, c->errors, c->erasures, 1000u + 64u * c->errors + c->erasures);
        sink +=
            decode_general(rs.get(), words[0].channel, words[0].erasures, words[0].erasure_count);
        CALLGRIND_START_INSTRUMENTATION;
        for (long i = 0; i < calls; ++i) {
            const auto& w = words[static_cast<size_t>(i % WORDS)];
            sink += decode_general(rs.get(), w.channel, w.erasures, w.erasure_count);
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    } else if (which == "f51") {
        const Case* c = find_case(which);
        const auto words =
            make_words(WORDS, c->errors, c->erasures, 1000u + 64u * c->errors + c->erasures);
        // jt65::correct takes channel indices.
        std::vector<std::array<int, 51>> erased(WORDS);
        for (size_t w = 0; w < erased.size(); ++w)
            for (size_t i = 0; i < erased[w].size(); ++i)
                erased[w][i] = 62 - words[w].erasures[i];
        jt65::code_word word;
        std::copy(words[0].channel.begin(), words[0].channel.end(), word.begin());
        sink += jt65::correct(word, erased[0]);
        CALLGRIND_START_INSTRUMENTATION;
        for (long i = 0; i < calls; ++i) {
            const auto at = static_cast<size_t>(i % WORDS);
            std::copy(words[at].channel.begin(), words[at].channel.end(), word.begin());
            sink += jt65::correct(word, erased[at]);
            sink += word[0];
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    } else {
        const Case* c = find_case(which);
        if (c == nullptr) {
            std::fprintf(stderr, "rs_instructions: unknown case '%s'\n", which.c_str());
            return 2;
        }
        const auto words =
            make_words(WORDS, c->errors, c->erasures, 1000u + 64u * c->errors + c->erasures);
        std::array<int, 12> decoded;
        int numera0[1] = {words[0].erasure_count};
        sink +=
            rs_decode(words[0].channel.data(), words[0].erasures.data(), numera0, decoded.data());
        CALLGRIND_START_INSTRUMENTATION;
        for (long i = 0; i < calls; ++i) {
            const auto& w = words[static_cast<size_t>(i % WORDS)];
            numera0[0] = w.erasure_count;
            sink += rs_decode(w.channel.data(), w.erasures.data(), numera0, decoded.data());
            sink += decoded[0];
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    std::printf("%ld %d\n", calls, sink);
    return 0;
}
