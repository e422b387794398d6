// SPDX-License-Identifier: MIT
#include "jt65/driver/demo_run.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "jt65/driver/console_input.h"
#include "jt65/driver/listing.h"
#include "jt65/driver/test_messages.h"
#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"
#include "jt65/message/message.h"
#include "jt65/rs/code.h"

namespace {

// Walks one chosen message through the chain on a console and lists the symbols after each stage.
// run_demo packs, encodes, interleaves and Gray-codes it, zeroes as many tones as asked, then
// undoes the stages and unpacks the result. From encoding to deinterleaving the word lives in one
// array that each stage overwrites, so a listing has to be printed before the next stage runs.
void print_banner(std::FILE* out) {
    std::fprintf(out, "*******************************************************\n");
    std::fprintf(out, "* Test program for encoding and decoding in JT65/ZALT *\n");
    std::fprintf(out, "* Written by 0Q8ZXW                      Version 2.01 *\n");
    std::fprintf(out, "*******************************************************\n\n");
}

void print_menu(std::FILE* out) {
    std::fprintf(out, "No.  Test messages\n");
    for (size_t k = 0; k < TEST_MESSAGES.size(); ++k) {
        std::fprintf(out, "[%zu]:%.*s\n", k + 1, static_cast<int>(TEST_MESSAGES[k].size()),
                     TEST_MESSAGES[k].data());
    }
    std::fprintf(out, "--------------------------------------\n");
}

// The prompt must be visible before the program waits, in a terminal or through a pipe.
void prompt(std::FILE* out, const char* text) {
    std::fprintf(out, "%s", text);
    std::fflush(out);
}

// A number outside the menu, such as the -1 that read_digit falls back to, picks the first
// message.
void select_message(int tn, char test_msg[23]) {
    const bool valid = tn >= 1 && tn <= static_cast<int>(TEST_MESSAGES.size());
    const std::string_view chosen = TEST_MESSAGES[valid ? tn - 1 : 0];
    // copy writes at most 22 characters and no terminator, so the zeroed last byte is what ends
    // the string.
    std::memset(test_msg, 0, 23);
    chosen.copy(test_msg, 22);
}

}  // namespace

int run_demo(std::FILE* in, std::FILE* out) {
    char test_msg[23];
    print_banner(out);
    print_menu(out);
    prompt(out, "Select a test message number [1..9] : ");
    select_message(read_digit(in, -1), test_msg);
    std::fprintf(out, "\nSelected test message\n%s\n\n", test_msg);

    // The demo's own buffer: a message shorter than 22 characters ends at its NUL.
    std::array<int, 12> test_packed;
    pack_message(test_msg, test_packed.data());
    print_symbols_to(out, "*--(A)Packed data(12)--*", test_packed.data(), 12);
    std::fprintf(out, "\n");
    std::array<int, 63> test_sent = jt65::encode(test_packed);
    print_symbols_to(out, "*--(B)Encoded data in Reed-Solomon(63)--*", test_sent.data(), 63);
    test_sent = jt65::interleave(test_sent);
    print_symbols_to(out, "*--(C)Interleave of test_sent(63) --*", test_sent.data(), 63);
    for (int& symbol : test_sent)
        symbol = jt65::gray_encode(symbol);
    print_symbols_to(out, "*--(D)Graycode (63) --*", test_sent.data(), 63);

    prompt(out, "Enter a number of error desired <0..63> : ");
    // error_count_of returns 0 for anything outside 0..63, which keeps the index 62 - i below
    // within the array.
    const int nerr = error_count_of(read_word(in));
    // Clears tones from the end: 3 errors zero slots 62, 61 and 60. A tone that was 0 already
    // stays correct, so the number recovered can be lower than the number entered.
    for (int i = 0; i < nerr; ++i)
        test_sent[62 - i] = 0;

    std::fprintf(out, "\n");
    print_symbols_to(out, "*-(E)Received with the symbols error(63) --*", test_sent.data(), 63);
    for (int& symbol : test_sent)
        symbol = jt65::gray_decode(symbol);
    print_symbols_to(out, "*--(F)De-graycode (63)--*", test_sent.data(), 63);
    test_sent = jt65::deinterleave(test_sent);
    print_symbols_to(out, "*--(G)De-interleave(63) --*", test_sent.data(), 63);
    // No erasures are passed, so the decoder has to locate the zeroed symbols itself.
    const jt65::decoded_word decoded = jt65::decode(test_sent);
    // The message is listed here and unpacked below even when decoding failed; only the line after
    // the listing tells the two cases apart.
    print_symbols_to(out, "*--(H)Decoded data(12)--*", decoded.message.data(), 12);
    std::fprintf(out, "\n");
    if (!decoded.ok()) {
        std::fprintf(out, "Sorry! Unable to recovery\n");
    } else {
        std::fprintf(out, "Number of error recovered=%d\n", decoded.count);
    }

    // The unpacker's one line comes before the heading, as it did when unpacking printed it.
    const jt65::unpacked_message unpacked = jt65::unpack(decoded.message);
    if (unpacked.cq_number) std::fprintf(out, "CQ ,%d\n", *unpacked.cq_number);
    std::fprintf(out, "*--(I)Unpacked data(12)--*\n");
    std::fprintf(out, "%s\n", unpacked.text.c_str());
    std::fprintf(out, "*** [Ctrl]+C to EXIT ***\n");
    // read_integer waits next, so the result has to be flushed first. The number read is dropped,
    // and end of input ends the wait.
    std::fflush(out);
    read_integer(in);
    return 0;
}
