// SPDX-License-Identifier: MIT
#include "jt65/driver/demo_run.h"

#include <cstdio>
#include <cstring>

#include "jt65/driver/console_input.h"
#include "jt65/driver/listing.h"
#include "jt65/driver/test_messages.h"
#include "jt65/mapping/gray.h"
#include "jt65/mapping/interleave.h"
#include "jt65/message/message.h"
#include "jt65/rs/channel.h"

namespace {

// The run's two arrays, as the demo has always named them.
char test_msg[23];
int test_sent[channel_code::N];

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

void select_message(int tn) {
    const bool valid = tn >= 1 && tn <= static_cast<int>(TEST_MESSAGES.size());
    const std::string_view chosen = TEST_MESSAGES[valid ? tn - 1 : 0];
    std::memset(test_msg, 0, sizeof test_msg);
    chosen.copy(test_msg, sizeof test_msg - 1);
}

}  // namespace

int run_demo(std::FILE* in, std::FILE* out) {
    int era0[channel_code::N] = {};
    int numera0[channel_code::N] = {};
    int test_packed[12];
    int decoded[12];
    char unpack_data[23];

    print_banner(out);
    print_menu(out);
    prompt(out, "Select a test message number [1..9] : ");
    select_message(read_digit(in, -1));
    std::fprintf(out, "\nSelected test message\n%s\n\n", test_msg);

    pack_message(test_msg, test_packed);
    print_symbols_to(out, "*--(A)Packed data(12)--*", test_packed, 12);
    std::fprintf(out, "\n");
    rs_encode(test_packed, test_sent);
    print_symbols_to(out, "*--(B)Encoded data in Reed-Solomon(63)--*", test_sent, 63);
    interleave63(test_sent, 1);
    print_symbols_to(out, "*--(C)Interleave of test_sent(63) --*", test_sent, 63);
    gray_code(test_sent, 63, 1);
    print_symbols_to(out, "*--(D)Graycode (63) --*", test_sent, 63);

    prompt(out, "Enter a number of error desired <0..63> : ");
    const int nerr = error_count_of(read_word(in));
    for (int i = 0; i < nerr; ++i)
        test_sent[62 - i] = 0;

    std::fprintf(out, "\n");
    print_symbols_to(out, "*-(E)Received with the symbols error(63) --*", test_sent, 63);
    gray_code(test_sent, 63, -1);
    print_symbols_to(out, "*--(F)De-graycode (63)--*", test_sent, 63);
    interleave63(test_sent, -1);
    print_symbols_to(out, "*--(G)De-interleave(63) --*", test_sent, 63);
    const int result = rs_decode(test_sent, era0, numera0, decoded);
    print_symbols_to(out, "*--(H)Decoded data(12)--*", decoded, 12);
    std::fprintf(out, "\n");
    if (result < 0) {
        std::fprintf(out, "Sorry! Unable to recovery\n");
    } else {
        std::fprintf(out, "Number of error recovered=%d\n", result);
    }

    unpack_message(decoded, unpack_data);
    std::fprintf(out, "*--(I)Unpacked data(12)--*\n");
    std::fprintf(out, "%s\n", unpack_data);
    std::fprintf(out, "*** [Ctrl]+C to EXIT ***\n");
    std::fflush(out);
    read_integer(in);
    return 0;
}
