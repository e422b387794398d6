// SPDX-License-Identifier: MIT
// The two libraries' console lines: standard output until redirected, each on its own stream.
#include <gtest/gtest.h>

#include "jt65/message/diagnostics.h"
#include "jt65/rs/diagnostics.h"
#include "support/temp_file.h"

namespace {

// Checks that the rs and message diagnostic streams both start as stdout and can then be
// redirected independently.
TEST(DiagnosticStreams, StartOnStandardOutput) {
    EXPECT_EQ(rs_diagnostic_stream(), stdout);
    EXPECT_EQ(message_diagnostic_stream(), stdout);
}

TEST(DiagnosticStreams, EachSourceKeepsItsOwn) {
    testfile::TempFile decoder_lines;
    testfile::TempFile unpacker_lines;
    rs_set_diagnostic_stream(decoder_lines.get());
    message_set_diagnostic_stream(unpacker_lines.get());
    EXPECT_EQ(rs_diagnostic_stream(), decoder_lines.get());
    EXPECT_EQ(message_diagnostic_stream(), unpacker_lines.get());

    // Null is a valid setting that reads back as null.
    rs_set_diagnostic_stream(nullptr);
    EXPECT_EQ(message_diagnostic_stream(), unpacker_lines.get()) << "silencing one silenced both";
    // Both streams return to stdout before the temporary files go out of scope, so neither setting
    // outlasts its file.
    message_set_diagnostic_stream(stdout);
    EXPECT_EQ(rs_diagnostic_stream(), nullptr);
    rs_set_diagnostic_stream(stdout);
}

}  // namespace
