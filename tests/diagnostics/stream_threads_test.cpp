// SPDX-License-Identifier: MIT
// Streams redirected while other threads print to them: every line lands whole on one of them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "jt65/rs/channel.h"
#include "jt65/rs/diagnostics.h"
#include "support/temp_file.h"

namespace {

// Counts a known diagnostic in two files after three threads have decoded while a fourth kept
// switching the stream between them. The total over both files must equal the number of decodes,
// so a lost, repeated or torn message breaks it.
int occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(DiagnosticStreams, RedirectedWhileDecodersPrint) {
    constexpr int DECODERS = 3;
    constexpr int DECODES = 200;
    testfile::TempFile first;
    testfile::TempFile second;
    // Set before any thread starts, or early messages would go elsewhere and be missed.
    rs_set_diagnostic_stream(first.get());

    std::vector<std::thread> threads;
    for (int t = 0; t < DECODERS; ++t) {
        threads.emplace_back([] {
            // A repeated erasure position: each decode prints its erasure-list line once.
            std::array<int, 63> received{};
            received[0] = 1;
            const int era0[2] = {10, 10};
            const int numera0[1] = {2};
            std::array<int, 12> decoded{};
            for (int i = 0; i < DECODES; ++i)
                EXPECT_EQ(rs_decode(received.data(), era0, numera0, decoded.data()), -1);
        });
    }
    threads.emplace_back([&] {
        for (int i = 0; i < 2 * DECODES; ++i)
            rs_set_diagnostic_stream(i % 2 == 0 ? second.get() : first.get());
    });
    for (auto& thread : threads)
        thread.join();
    // Done after the joins, when no decoder can still be printing to either file.
    rs_set_diagnostic_stream(stdout);

    const std::string all = first.contents() + second.contents();
    // The text spans two lines, which must stay adjacent in one file; 3 * 200 = 600 are expected.
    EXPECT_EQ(occurrences(all, "count = 1 no_eras = 2\n lambda(x) is WRONG\n"), DECODERS * DECODES);
}

}  // namespace
