// SPDX-License-Identifier: MIT
// Seeded words of every kind for comparing the library's encoder and decoder with the
// reference copies of the code they replaced. Each word depends only on (seed, index), so a
// run splits over any number of workers and still checks the same words.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fast_code.h"  // the library's private tables, to hold every build of its decoder
#include "jt65/rs/channel.h"
#include "jt65/rs/code.h"
#include "jt65/rs/codec.h"
#include "jt65/rs/decoder.h"
#include "jt65/rs/encoder.h"
#include "support/gf64.h"
#include "support/reference_decoder.h"
#include "support/splitmix64.h"

namespace differential {

using Word = std::array<int, 63>;
using Erasures = std::array<int, 64>;

// One stream per word: cheap to seed, same sequence everywhere.
class Random {
  public:
    Random(std::uint64_t seed, std::uint64_t index)
        : bits_(seed ^ (index * testrandom::GOLDEN_GAMMA)) {}
    std::uint64_t next() { return bits_.next(); }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }

  private:
    testrandom::splitmix64 bits_;
};

enum Kind {
    ERRORS_AND_ERASURES,  // 0..63 errors, 0..51 erasures, some erased symbols right
    AT_THE_LIMIT,         // 2e + f within 3 of 51, on both sides
    DUPLICATE_ERASURES,
    SYMBOLS_OUT_OF_RANGE,
    ERASURES_OUT_OF_MODEL,  // positions outside 0..62, counts outside 0..51, null list
    FIRST_SYNDROME_ONLY,    // a code word plus c * prod(x + alpha^e), e = 4..53
    CONSTANT_WORD,          // all zeros or all one value
    RANDOM_WORD,
    KINDS
};

inline const char* kind_name(int kind) {
    static const char* const names[KINDS] = {"errors+erasures",       "at the limit",
                                             "duplicate erasures",    "symbols out of range",
                                             "erasures out of model", "first syndrome only",
                                             "constant word",         "random word"};
    return names[kind];
}

struct Case {
    int kind = 0;
    Word word{};
    Erasures era{};
    int no_eras = 0;
    bool null_era = false;
};

inline const rs_codec* channel_codec() {
    return rs_channel_codec();
}

// The channel codec on the portable build of the fast decoder, whichever build this processor
// runs by default.
inline const rs_codec* portable_codec() {
    struct Held {
        rs_codec_ptr codec{rs_create(6, 0x43, 3, 1, 51, 0)};
        std::unique_ptr<rs_fast_tables> tables =
            std::make_unique<rs_fast_tables>(*rs_channel_codec()->fast);
        Held() {
            tables->decoder = rs_fast_decode_portable;
            codec->fast = tables.get();
        }
    };
    static const Held held;
    return held.codec.get();
}

inline Word codeword(Random& random) {
    std::array<int, 12> data;
    for (int& d : data)
        d = random.below(64);
    std::array<int, 51> parity{};
    reference_encode_block(channel_codec(), data.data(), parity.data());
    Word word;
    std::copy(data.begin(), data.end(), word.begin());
    std::copy(parity.begin(), parity.end(), word.begin() + 12);
    return word;
}

// Distinct positions in random order.
inline std::vector<int> positions(Random& random, int count) {
    std::array<int, 63> all;
    for (int i = 0; i < 63; ++i)
        all[i] = i;
    for (int i = 0; i < count; ++i)
        std::swap(all[i], all[i + random.below(63 - i)]);
    return {all.begin(), all.begin() + count};
}

// e errors (wrong values) and f erasures; an erased symbol is wrong unless right_percent hits.
inline void damage(Random& random, Case& c, int errors, int erasures, int right_percent) {
    const std::vector<int> at = positions(random, std::min(errors + erasures, 63));
    for (int i = 0; i < static_cast<int>(at.size()); ++i) {
        if (i < errors) {
            c.word[at[i]] ^= 1 + random.below(63);
        } else {
            if (!random.chance(right_percent)) c.word[at[i]] ^= 1 + random.below(63);
            c.era[c.no_eras++] = at[i];
        }
    }
    // The reference never reads the order; a shuffled list checks that neither does the library.
    for (int i = c.no_eras - 1; i > 0; --i)
        std::swap(c.era[i], c.era[random.below(i + 1)]);
}

inline const std::vector<int>& first_syndrome_pattern() {
    static const std::vector<int> pattern = [] {
        std::vector<int> p = {1};
        for (int e = 4; e <= 53; ++e)
            p = gf64::poly_mul(p, {gf64::pow_alpha(e), 1});
        return p;
    }();
    return pattern;
}

inline Case make_case(std::uint64_t seed, std::uint64_t index) {
    Random random(seed, index);
    Case c;
    c.kind = random.below(KINDS);
    c.word = codeword(random);
    c.era.fill(-7);
    switch (c.kind) {
        case ERRORS_AND_ERASURES:
            damage(random, c, random.below(64), random.below(52), 20);
            break;
        case AT_THE_LIMIT: {
            const int erasures = random.below(52);
            const int errors = std::max(0, (51 - erasures) / 2 - 1 + random.below(4));
            damage(random, c, errors, erasures, random.chance(50) ? 0 : 20);
            break;
        }
        case DUPLICATE_ERASURES: {
            damage(random, c, random.below(30), 1 + random.below(50), 20);
            const int copies = 1 + random.below(3);
            for (int i = 0; i < copies && c.no_eras < 51; ++i) {
                const int copied = c.era[random.below(c.no_eras)];
                c.era[c.no_eras++] = copied;
            }
            if (random.chance(10)) c.word = codeword(random);  // clean: 0 before any check
            break;
        }
        case SYMBOLS_OUT_OF_RANGE: {
            damage(random, c, random.below(26), random.below(20), 20);
            static const int bad[] = {-1, 64, 65, 127, 255, 1000, INT_MIN, INT_MAX};
            const int count = 1 + random.below(3);
            for (int i = 0; i < count; ++i)
                c.word[random.below(63)] = bad[random.below(8)];
            break;
        }
        case ERASURES_OUT_OF_MODEL: {
            damage(random, c, random.below(20), random.below(30), 20);
            static const int bad[] = {-1, 63, 64, 1000, INT_MIN, INT_MAX};
            switch (random.below(4)) {
                case 0:
                    if (c.no_eras == 0) c.no_eras = 1;
                    c.era[random.below(c.no_eras)] = bad[random.below(6)];
                    break;
                case 1:
                    c.no_eras = 52 + random.below(20);
                    break;
                case 2:
                    c.no_eras = -1 - random.below(5);
                    break;
                default:
                    c.null_era = true;
                    if (random.chance(50)) c.no_eras = 0;
                    break;
            }
            break;
        }
        case FIRST_SYNDROME_ONLY: {
            const int scale = 1 + random.below(63);
            const auto& pattern = first_syndrome_pattern();
            for (size_t power = 0; power < pattern.size(); ++power)
                c.word[62 - power] ^= gf64::mul(pattern[power], scale);
            if (random.chance(30)) damage(random, c, random.below(4), random.below(4), 20);
            break;
        }
        case CONSTANT_WORD:
            c.word.fill(random.chance(30) ? 0 : random.below(64));
            if (random.chance(50)) damage(random, c, 0, random.below(52), 100);
            break;
        default:
            for (int& s : c.word)
                s = random.below(64);
            if (random.chance(50)) damage(random, c, 0, random.below(52), 100);
            break;
    }
    return c;
}

// What one decoder call shows to its caller.
struct Observed {
    int result = 0;
    Word word{};
    Erasures era{};
    std::string diagnostic;
    bool operator==(const Observed&) const = default;
};

// Collects what the decoders print to the stream it hands them, one call at a time.
class Capture {
  public:
    Capture() : file_(std::tmpfile()) {}
    ~Capture() { std::fclose(file_); }
    std::FILE* file() const { return file_; }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Whatever was printed since the last call.
    std::string take() {
        std::fflush(file_);
        const long end = std::ftell(file_);
        std::string text;
        if (end != taken_) {
            std::fseek(file_, taken_, SEEK_SET);
            for (long i = taken_; i < end; ++i)
                text += static_cast<char>(std::fgetc(file_));
            taken_ = end;
        }
        return text;
    }

  private:
    std::FILE* file_;
    long taken_ = 0;
};

template <typename Decode>
Observed observe(const Case& c, Capture& capture, Decode decode) {
    Observed o;
    o.word = c.word;
    o.era = c.era;
    o.result = decode(o.word.data(), c.null_era ? nullptr : o.era.data(), c.no_eras);
    o.diagnostic = capture.take();
    return o;
}

// jt65::correct (channel order, erasures by channel index) corrects the word as the reference
// does, or leaves it untouched where the reference fails; only lists a span can hold.
inline bool correct_agrees(const Case& c, const Observed& reference) {
    if (c.no_eras < 0 || (c.null_era && c.no_eras > 0)) return true;
    jt65::code_word word;
    for (int j = 0; j < 63; ++j)
        word[j] = c.word[62 - j];
    const jt65::code_word received = word;
    std::vector<int> erased(static_cast<std::size_t>(c.no_eras));
    for (int i = 0; i < c.no_eras; ++i) {
        // Positions out of range stay out of range; a list longer than 51 fails whatever it holds.
        const int p = i < static_cast<int>(c.era.size()) ? c.era[i] : 0;
        erased[static_cast<std::size_t>(i)] = p >= 0 && p < 63 ? 62 - p : p;
    }
    if (!jt65::correct(word, erased)) return reference.result < 0 && word == received;
    if (reference.result < 0) return false;
    for (int j = 0; j < 63; ++j) {
        if (word[j] != reference.word[62 - j]) return false;
    }
    return true;
}

// Codec order through rs_decode_block, then channel order through rs_decode (erasure count
// from numera0); true when both agree with the reference.
inline bool same_as_reference(const Case& c, Capture& capture, Observed* library = nullptr,
                              Observed* reference = nullptr) {
    const rs_codec* codec = channel_codec();
    std::FILE* out = capture.file();
    const Observed mine = observe(c, capture, [codec, out](int* w, int* e, int n) {
        return rs_decode_block(codec, w, e, n, out);
    });
    const Observed theirs = observe(c, capture, [codec, out](int* w, int* e, int n) {
        return reference_decode_block(codec, w, e, n, out);
    });
    if (library != nullptr) *library = mine;
    if (reference != nullptr) *reference = theirs;
    if (!(mine == theirs)) return false;
    const rs_codec* portable = portable_codec();
    if (!(observe(c, capture, [portable, out](int* w, int* e, int n) {
              return rs_decode_block(portable, w, e, n, out);
          }) == theirs))
        return false;
    if (!correct_agrees(c, theirs)) return false;

    // The channel entry point: codec index p is channel index 62 - p.
    const auto channel = [&c, &capture](auto decode) {
        Word received;
        for (int j = 0; j < 63; ++j)
            received[j] = c.word[62 - j];
        Erasures era = c.era;
        const int numera0[1] = {c.no_eras};
        Observed o;
        o.result =
            decode(received.data(), c.null_era ? nullptr : era.data(), numera0, o.word.data());
        o.era = era;
        o.diagnostic = capture.take();
        return o;
    };
    return channel([out](const int* r, const int* e, const int* n, int* d) {
               return rs_decode(r, e, n, d, out);
           }) == channel([out](const int* r, const int* e, const int* n, int* d) {
               return reference_decode(r, e, n, d, out);
           });
}

// The encoders on random data, with the register not cleared for rs_encode_block (the
// contract asks for zeros, the old code simply started from what it found).
inline bool encoders_agree(std::uint64_t seed, std::uint64_t index) {
    Random random(seed, index);
    std::array<int, 12> data;
    for (int& d : data)
        d = random.chance(90) ? random.below(64) : static_cast<int>(random.next());
    std::array<int, 51> mine{}, theirs{};
    if (random.chance(50)) {
        for (int& p : mine)
            p = random.chance(80) ? random.below(64) : static_cast<int>(random.next());
        theirs = mine;
    }
    rs_encode_block(channel_codec(), data.data(), mine.data());
    reference_encode_block(channel_codec(), data.data(), theirs.data());
    Word channel_mine, channel_theirs, channel_portable;
    rs_encode(data.data(), channel_mine.data());
    reference_encode(data.data(), channel_theirs.data());
    rs_fast_encode_portable(*rs_channel_codec()->fast, data.data(), channel_portable.data());
    return mine == theirs && channel_mine == channel_theirs && channel_portable == channel_theirs;
}

}  // namespace differential
