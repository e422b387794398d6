// SPDX-License-Identifier: MIT
// A program of another project: sends a message through the code and damages it, once as
// symbols and once as the tone powers a receiver measures, and checks that both come back.
// The C++ chain must encode the same word. It also runs jt65lab in process and the simulations'
// theory, so that every installed library has to link. Exit status 1 on any wrong result.
#include <jt65/chain/chain.h>
#include <jt65/message/message.h>
#include <jt65/receiver/decoder.h>
#include <jt65/rs/channel.h>
#include <jt65/sim/theory.h>
#include <jt65/tools/jt65lab.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

namespace {

int failures = 0;

bool check(bool ok, const char* what) {
    if (!ok) {
        std::printf("consumer: %s\n", what);
        ++failures;
    }
    return ok;
}

}  // namespace

int main() {
    char text[23] = "CQ 0Q8ZXW PM95";
    int packed[12];
    int codeword[63];
    pack_message(text, packed);
    rs_encode(packed, codeword);

    // Twenty errors, within the 25 the code corrects.
    int damaged[63];
    std::memcpy(damaged, codeword, sizeof codeword);
    for (int i = 0; i < 20; ++i)
        damaged[3 * i] ^= 0x15;
    const int none[1] = {0};
    int decoded[12];
    if (check(rs_decode(damaged, nullptr, none, decoded) >= 0 &&
                  std::memcmp(decoded, packed, sizeof packed) == 0,
              "the damaged word did not decode")) {
        char received[23];
        unpack_message(decoded, received);
        std::printf("consumer: decoded \"%s\"\n", received);
    }

    // On air: interleaved, then Gray coded; the C++ chain sends the same code word.
    const jt65::transmission chained = jt65::transmit(text);
    check(std::equal(chained.code.begin(), chained.code.end(), codeword),
          "jt65::transmit encodes another word than rs_encode");
    const jt65::tone_word& sent = chained.tones;

    // A clean spectrum but for the same twenty symbols, whose strongest tone is a wrong one.
    namespace rx = jt65::receiver;
    auto powers = std::make_unique<rx::spectrum>();
    for (int s = 0; s < 63; ++s) {
        powers->power[s].fill(1.0);
        powers->power[s][s % 3 == 0 && s < 60 ? sent[s] ^ 0x15 : sent[s]] = 100.0;
    }
    for (const char* name : {"hard", "soft:100"}) {
        const rx::decode_result r = rx::decode_spectrum(*powers, *rx::parse_decoder(name), 1);
        if (check(r.decoded && std::equal(r.message.begin(), r.message.end(), packed) &&
                      std::equal(r.codeword.begin(), r.codeword.end(), codeword),
                  "the spectrum did not decode"))
            std::printf("consumer: spectrum decoded by %s\n", name);
    }

    // A word decodes while 2e + f <= 51: 25 errors and 1 erasure do, 26 errors do not.
    check(jt65::sim::word_error_for_errors(25, 1) == 0.0 &&
              jt65::sim::word_error_for_errors(26, 0) == 1.0,
          "the bounded-distance theory is wrong");

    // jt65lab sends the same tones.
    std::string args[] = {"jt65lab", "encode", "--symbols", text};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data()};
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_jt65lab(4, argv, in, out, err);
    std::istringstream line(out.str());
    std::array<int, 63> lab{};
    for (int& tone : lab)
        line >> tone;
    check(status == 0 && line && std::equal(lab.begin(), lab.end(), sent.begin()),
          "jt65lab encode --symbols sends other tones");

    return failures == 0 ? 0 : 1;
}
