// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "jt65/sim/axis.h"

namespace {

using namespace jt65::sim;

// Hand values: Es/N0 - SNR = 10 log10(2500 Hz * 4096 / 11025 s) = 29.6792 dB, and
// Es/N0 - Eb/N0 = 10 log10(72 / 63) = 0.5799 dB.
TEST(Axis, ConversionsBetweenTheQuantities) {
    struct row {
        snr_axis axis;
        double x, es_n0_db, snr_db;
    };
    // Each row gives one x on its axis and both conversions of it: 3 dB Eb/N0 is 3 + 0.5799 =
    // 3.5799 dB Es/N0, and 3.5799 - 29.6792 = -26.0993 dB SNR.
    for (const row& r : {row{snr_axis::snr, -25, 4.6792, -25}, row{snr_axis::es_n0, 3, 3, -26.6792},
                         row{snr_axis::eb_n0, 3, 3.5799, -26.0993}}) {
        const std::string name(snr_axis_name(r.axis));
        EXPECT_NEAR(es_n0_db_at(r.axis, r.x), r.es_n0_db, 1e-4) << name;
        EXPECT_NEAR(snr_db_at(r.axis, r.x), r.snr_db, 1e-4) << name;
        EXPECT_EQ(snr_axis_from_name(name), r.axis);
    }
    // Exact equality is intended: an SNR must come back bit for bit, and a detour through Es/N0
    // could round the last digits, which the 1e-4 tolerance above would let pass.
    EXPECT_EQ(snr_db_at(snr_axis::snr, -22.123456789012345), -22.123456789012345);
    // The lookup takes the spelling of snr_axis_name, not that of the axis titles, and gives an
    // empty optional for anything it doesn't know.
    EXPECT_FALSE(snr_axis_from_name("Es/N0").has_value());
}

TEST(Axis, TitlesAndColumnsNameTheQuantity) {
    struct row {
        channel_kind channel;
        snr_axis axis;
        int erasures;
        std::string title, column;
    };
    // The axis shows only on the snr channel; the other rows also pass snr_axis::snr, yet expect
    // their channel's own title and column.
    const row rows[] = {
        {channel_kind::snr, snr_axis::snr, 0, "SNR in 2500 Hz (dB)", "snr_db"},
        {channel_kind::snr, snr_axis::es_n0, 0, "Es/N0 (dB)", "esn0_db"},
        {channel_kind::snr, snr_axis::eb_n0, 0, "Eb/N0 (dB)", "ebn0_db"},
        {channel_kind::errors, snr_axis::snr, 4, "Symbol errors per word (plus 4 erasures)",
         "errors"},
        {channel_kind::ser, snr_axis::snr, 0, "Symbol error probability", "p"},
        {channel_kind::noise, snr_axis::snr, 0, "", "x"},
    };
    for (const row& r : rows) {
        EXPECT_EQ(axis_title(r.channel, r.axis, r.erasures), r.title) << r.column;
        EXPECT_EQ(axis_column(r.channel, r.axis), r.column) << r.title;
    }
}

}  // namespace
