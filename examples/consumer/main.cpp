// SPDX-License-Identifier: MIT
// Sends a message through the code, damages the word, and checks that it comes back.
#include <jt65/message/message.h>
#include <jt65/rs/channel.h>

#include <cstdio>
#include <cstring>

int main() {
    char text[23] = "CQ 0Q8ZXW PM95";
    int packed[12];
    int channel[63];
    int decoded[12];
    pack_message(text, packed);
    rs_encode(packed, channel);
    for (int i = 0; i < 20; ++i)
        channel[3 * i] ^= 0x15;

    const int none[1] = {0};
    if (rs_decode(channel, nullptr, none, decoded) < 0 ||
        std::memcmp(decoded, packed, sizeof packed) != 0) {
        std::puts("consumer: the damaged word did not decode");
        return 1;
    }
    char received[23];
    unpack_message(decoded, received);
    std::printf("consumer: decoded \"%s\"\n", received);
    return 0;
}
