// SPDX-License-Identifier: MIT
// Any codec parameters: creation accepts or refuses without harm, and every codec it accepts
// with 51 parity symbols corrects up to 25 errors, or errors and erasures with 2e + f <= 51,
// whatever its field polynomial, first root, root step and padding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "jt65/rs/codec.h"
#include "jt65/rs/decoder.h"
#include "jt65/rs/diagnostics.h"
#include "jt65/rs/encoder.h"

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
    const int result = rs_decode_block(rs, word.data(), era_pos.data(), erasures);
    check(word == sent);
    // Every erasure is reported as located, whether or not its symbol was wrong.
    check(result >= changed && result <= errors + erasures);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rs_set_diagnostic_stream(nullptr);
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
    if (rs->parity_count == RS_PARITY && rs->symbol_bits <= LARGEST_DECODED_FIELD)
        check_corrections(rs.get(), in);
    return 0;
}
