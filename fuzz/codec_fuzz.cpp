// SPDX-License-Identifier: MIT
// Any codec parameters: creation accepts or refuses without harm, and every codec it accepts
// with 51 parity symbols corrects up to 25 errors, or errors and erasures with 2e + f <= 51,
// whatever its field polynomial, first root, root step and padding. Any word and erasure list
// after that, in range or not, is refused untouched or corrected into a code word.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "jt65/rs/codec.h"
#include "jt65/rs/decoder.h"
#include "jt65/rs/encoder.h"
#include "jt65/rs/trace.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Reads the fuzz input front to back; zeros once it runs out.
struct reader {
    const std::uint8_t* data;
    std::size_t size;
    std::uint32_t take(int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value = value << 8 | (size > 0 ? *data : 0);
            if (size > 0) ++data, --size;
        }
        return value;
    }
};

// Wide fields are only created: a decode over 65535 symbols would make the fuzzer crawl.
constexpr int LARGEST_DECODED_FIELD = 8;

void check_corrections(const rs_codec* rs, reader& in) {
    const int n = rs->block_length;
    const int length = n - rs->pad_symbols;
    const int data_count = length - rs->parity_count;
    std::vector<int> word(length, 0);
    for (int i = 0; i < data_count; ++i)
        word[i] = static_cast<int>(in.take(1)) & n;
    rs_encode_block(rs, word.data(), word.data() + data_count);
    const std::vector<int> sent = word;

    // Errors first, then erasures, at distinct positions chosen by the input.
    const int errors = static_cast<int>(in.take(1) % 26);
    const int erasures = static_cast<int>(in.take(1) % (52 - 2 * errors));
    std::vector<int> order(length);
    for (int i = 0; i < length; ++i)
        order[i] = i;
    for (int i = 0; i < errors + erasures; ++i)
        std::swap(order[i], order[i + in.take(2) % (length - i)]);
    for (int i = 0; i < errors + erasures; ++i) {
        const int change = static_cast<int>(in.take(1)) & n;
        word[order[i]] ^= i < errors && change == 0 ? 1 : change;
    }
    // Erasure positions count from the start of the unshortened word.
    std::vector<int> era_pos(rs->parity_count + 1);
    for (int i = 0; i < erasures; ++i)
        era_pos[i] = order[errors + i] + rs->pad_symbols;

    int changed = 0;
    for (int i = 0; i < length; ++i)
        changed += word[i] != sent[i];
    const int result = rs_decode_block(rs, word.data(), era_pos.data(), erasures, nullptr);
    check(word == sent);
    // Every erasure is reported as located, whether or not its symbol was wrong.
    check(result >= changed && result <= errors + erasures);
}

// Layout after the corrections: erasure count (signed byte), the erasure positions and then
// the symbols as signed 16-bit numbers, so that every range check of the decoder can be met.
void check_any_input(const rs_codec* rs, reader& in) {
    const int n = rs->block_length;
    const int length = n - rs->pad_symbols;
    const int no_eras = static_cast<std::int8_t>(in.take(1));
    std::vector<int> era_pos(rs->parity_count + 1);
    bool in_model = no_eras >= 0 && no_eras <= rs->parity_count;
    for (int i = 0; i < std::clamp(no_eras, 0, rs->parity_count + 1); ++i) {
        era_pos[i] = static_cast<std::int16_t>(in.take(2));
        in_model = in_model && era_pos[i] >= 0 && era_pos[i] < n;
    }
    std::vector<int> word(length);
    for (int& symbol : word) {
        symbol = static_cast<std::int16_t>(in.take(2));
        in_model = in_model && symbol >= 0 && symbol <= n;
    }
    const std::vector<int> word_before = word;
    const std::vector<int> era_before = era_pos;
    const int result = rs_decode_block(rs, word.data(), era_pos.data(), no_eras, nullptr);
    // The traced general decoder gives the same result, word and positions.
    std::vector<int> traced = word_before, traced_era = era_before;
    rs_trace trace;
    check(rs_decode_block_traced(rs, traced.data(), traced_era.data(), no_eras, &trace, nullptr) ==
              result &&
          trace.result == result && traced == word && traced_era == era_pos);
    if (no_eras == 0) {
        // Without erasures the position list may be left out, traced or not.
        std::vector<int> plain = word_before, unlisted = word_before;
        check(rs_decode_block_traced(rs, plain.data(), nullptr, 0, nullptr, nullptr) == result &&
              plain == word);
        check(rs_decode_block_traced(rs, unlisted.data(), nullptr, 0, &trace, nullptr) == result &&
              unlisted == word);
    }
    if (result < 0) {
        check(word == word_before && era_pos == era_before);
        return;
    }
    check(in_model && result <= rs->parity_count);
    const int data_count = length - rs->parity_count;
    // The encoder adds into the parity it is given.
    std::vector<int> reencoded = word;
    std::fill(reencoded.begin() + data_count, reencoded.end(), 0);
    rs_encode_block(rs, reencoded.data(), reencoded.data() + data_count);
    check(reencoded == word);
    int changed = 0;
    for (int i = 0; i < length; ++i)
        changed += word[i] != word_before[i];
    check(changed <= result);
    for (int i = 0; i < result; ++i)
        check(era_pos[i] >= 0 && era_pos[i] < n);
}

// A missing codec, a missing erasure list with a non-zero count and a codec made for another
// number of parity symbols are all refused, with nothing read or written.
void check_refusals(const rs_codec* rs) {
    const int length = rs->block_length - rs->pad_symbols;
    std::vector<int> word(length, 1);
    std::vector<int> era_pos(RS_PARITY + 1, 0);
    const std::vector<int> word_before = word;
    const std::vector<int> era_before = era_pos;
    rs_trace trace;
    check(rs_decode_block(nullptr, word.data(), era_pos.data(), 0, nullptr) == -1);
    check(rs_decode_block_traced(nullptr, word.data(), era_pos.data(), 0, &trace, nullptr) == -1 &&
          trace.failure == rs_failure::input_out_of_range);
    check(rs_decode_block(rs, word.data(), nullptr, 1, nullptr) == -1);
    check(rs_decode_block_traced(rs, word.data(), nullptr, 1, nullptr, nullptr) == -1);
    rs_encode_block(nullptr, word.data(), era_pos.data());
    if (rs->parity_count != RS_PARITY && length >= RS_PARITY) {
        check(rs_decode_block(rs, word.data(), era_pos.data(), 0, nullptr) == -1);
        rs_encode_block(rs, word.data(), era_pos.data());
    }
    check(word == word_before && era_pos == era_before);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    reader in{data, size};
    const int symbol_bits = static_cast<std::int8_t>(in.take(1));
    const int field_poly = static_cast<std::int32_t>(in.take(4));
    const int first_root = static_cast<int>(in.take(2));
    const int root_step = static_cast<int>(in.take(2));
    const int parity_count = static_cast<std::int8_t>(in.take(1));
    const int pad_symbols = static_cast<int>(in.take(2));
    const rs_codec_ptr rs{
        rs_create(symbol_bits, field_poly, first_root, root_step, parity_count, pad_symbols)};
    if (!rs) return 0;
    check(rs->block_length == (1 << rs->symbol_bits) - 1);
    check(rs_modnn(rs.get(), static_cast<int>(in.take(3))) < rs->block_length);
    if (rs->symbol_bits <= LARGEST_DECODED_FIELD) check_refusals(rs.get());
    if (rs->parity_count == RS_PARITY && rs->symbol_bits <= LARGEST_DECODED_FIELD) {
        check_corrections(rs.get(), in);
        check_any_input(rs.get(), in);
    }
    return 0;
}
