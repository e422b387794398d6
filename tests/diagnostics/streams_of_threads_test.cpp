// SPDX-License-Identifier: MIT
// Decoders on several threads, each writing its console lines to the stream its caller passed:
// every line lands whole on its own thread's stream, none on another's or on standard output.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "jt65/message/message.h"
#include "jt65/rs/channel.h"
#include "support/temp_file.h"

namespace {

int occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(DiagnosticStreams, EachThreadWritesToTheStreamItPassed) {
    constexpr int THREADS = 3;
    constexpr int DECODES = 200;
    std::vector<std::unique_ptr<testfile::TempFile>> files;
    for (int t = 0; t < THREADS; ++t)
        files.push_back(std::make_unique<testfile::TempFile>());
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([file = files[t]->get()] {
            // A repeated erasure position: each decode prints its erasure-list line once.
            std::array<int, 63> received{};
            received[0] = 1;
            const int era0[2] = {10, 10};
            const int numera0[1] = {2};
            std::array<int, 12> decoded{};
            // Symbols of a "CQ 123" first field: each unpack prints its number once.
            const std::array<int, 12> cq_123 = jt65::pack("CQ 123 0Q8ZXW PM95");
            char text[23];
            for (int i = 0; i < DECODES; ++i) {
                EXPECT_EQ(rs_decode(received.data(), era0, numera0, decoded.data(), file), -1);
                unpack_message(cq_123.data(), text, file);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    for (const auto& file : files) {
        const std::string text = file->contents();
        EXPECT_EQ(occurrences(text, "count = 1 no_eras = 2\n lambda(x) is WRONG\n"), DECODES);
        EXPECT_EQ(occurrences(text, "CQ ,123\n"), DECODES);
    }
}

}  // namespace
