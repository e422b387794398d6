// SPDX-License-Identifier: MIT
#include "jt65/message/grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "jt65/message/locator.h"
#include "jt65/message/word.h"

namespace {

// Pins the coding of a message's last word, a locator, signal report or short reply, as one
// integer and its way back to text. Tables cover the known values, the words that must be refused
// and the values without a text. The round trips then run through all locators and all reports.
// GridPack starts with GRID_UNTOUCHED in both fields, so a refused word can be shown to leave ng
// unwritten.
constexpr int GRID_UNTOUCHED = -12345;

struct GridPack {
    int ng = GRID_UNTOUCHED;
    int text3 = GRID_UNTOUCHED;
};

GridPack pack_grid_word(const char* word) {
    GridPack r;
    pack_grid(word, &r.ng, &r.text3);
    return r;
}

std::string unpack_value(int ng) {
    char grid[7];
    // The '#' fill exposes positions that unpacking leaves unwritten; the buffer holds six
    // characters and the terminator.
    std::memset(grid, '#', sizeof grid);
    unpack_grid(ng, grid);
    return std::string(grid, std::strlen(grid));
}

struct GridCase {
    const char* word;
    int ng;
    const char* unpacked;
};

// A locator is 180 * (179 - column) + row. For "JO40" the column is 9 * 10 + 4 = 94 and the row 14
// * 10 + 0 = 140, so the value is 180 * 85 + 140 = 15440. Locators end at 32399. Above them, 32401
// is the blank word, "-nn" is 32401 + nn and "R-nn" is 32431 + nn: "-08" gives 32409 and "R-15"
// gives 32446.
const GridCase CODED[] = {
    {"JO40", 15440, "JO40aa"},
    {"PM95", 3725, "PM95aa"},
    {"BP30", 30030, "BP30aa"},
    {"AR09", 32399, "AR09aa"},
    {"RR99", 179, "RR99aa"},
    {"JO40mm", 15440, "JO40aa"},
    // a longer word is its four-character square, whatever follows
    {"JO40ab", 15440, "JO40aa"},
    {"JO40AB", 15440, "JO40aa"},
    // south of the equator the square's southern edge is the row
    {"GG66", 20406, "GG66aa"},
    {"AA00", 32220, "AA00aa"},
    {"JI09", 16109, "JI09aa"},
    {"JJ00", 16110, "JJ00aa"},
    // a locator of the field RO is no reply: 180 * (179 - 174) + 145
    {"RO45", 1045, "RO45aa"},
    {"RO00", 1760, "RO00aa"},
    {"-08", 32409, "-08"},
    {"-01", 32402, "-01"},
    {"-30", 32431, "-30"},
    {"R-15", 32446, "R-15"},
    {"R-01", 32432, "R-01"},
    {"R-30", 32461, "R-30"},
    {"RO", 32462, "RO"},
    {"RRR", 32463, "RRR"},
    {"73", 32464, "73"},
    {"", 32401, " "},
    {"    ", 32401, " "},
};

TEST(PackGrid, CodesLocatorsReportsAndReplies) {
    for (const auto& c : CODED) {
        SCOPED_TRACE(std::string("word \"") + c.word + "\"");
        const auto r = pack_grid_word(c.word);
        EXPECT_EQ(r.text3, 0);
        EXPECT_EQ(r.ng, c.ng);
        // Unpacks the table's value, not the packed one, so an error in packing does not also show
        // up as one in unpacking.
        EXPECT_EQ(unpack_value(c.ng), c.unpacked);
    }
}

TEST(PackGrid, RejectsEveryOtherWordWithoutTouchingNg) {
    // Field letters run from 'A' to 'R' in upper case, and a report needs exactly two digits, so
    // "-5" is refused where "-05" is coded. Two blanks are refused although the empty word and
    // four blanks are coded as blank.
    const char* const words[] = {
        "jo40",  "J040", "JO4",  "J",    "  ",                            // no locator
        "TA00",  "SA00", "AS00", "ZZ99",                                  // field letters past 'R'
        "-T7",   "-Z9",  "R-Z9", "-A0",  "-",    "R-",  "-5",    "-081",  // reports that are not
        "-00",   "-31",  "-99",  "R-00", "R-31", "R-5", "R-123",          // numbers outside 01..30
        "ROGER", "RRRR", "73X",  "RO4",  "R",    "7",  // replies with more or less
    };
    for (const char* w : words) {
        SCOPED_TRACE(std::string("word \"") + w + "\"");
        const auto r = pack_grid_word(w);
        EXPECT_EQ(r.text3, -1);
        EXPECT_EQ(r.ng, GRID_UNTOUCHED);
    }
}

TEST(UnpackGrid, GivesTheTextOfEveryKindOfValue) {
    // Value 0 is column 179 and row 0, hence "RA90". Values between the locators and the reports,
    // past the replies or below zero give a single blank.
    const struct {
        int ng;
        const char* text;
    } cases[] = {
        {0, "RA90aa"}, {90, "RJ90aa"}, {32400, " "}, {32401, " "},
        {32465, " "},  {32767, " "},   {-1, " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ng);
        EXPECT_EQ(unpack_value(c.ng), c.text);
    }
}

// Letters a and s make up the longitude column 10 * a + s, while b and t make up the latitude row
// 10 * b + t.
std::string locator(int a, int b, int s, int t) {
    return {static_cast<char>('A' + a), static_cast<char>('A' + b), static_cast<char>('0' + s),
            static_cast<char>('0' + t)};
}

TEST(GridRoundTrip, EveryLocatorComesBackAsItself) {
    // There are 18 * 18 * 10 * 10 = 32400 locators; marking each value as used proves that no two
    // of them share one.
    std::vector<bool> seen(GRID_SPACE, false);
    for (int a = 0; a < 18; ++a) {
        for (int b = 0; b < 18; ++b) {
            for (int s = 0; s < 10; ++s) {
                for (int t = 0; t < 10; ++t) {
                    const std::string word = locator(a, b, s, t);
                    const auto r = pack_grid_word(word.c_str());
                    ASSERT_EQ(r.text3, 0) << word;
                    ASSERT_TRUE(r.ng >= 0 && r.ng < GRID_SPACE) << word << " gives " << r.ng;
                    ASSERT_FALSE(seen[static_cast<std::size_t>(r.ng)])
                        << word << " shares " << r.ng << " with another locator";
                    seen[static_cast<std::size_t>(r.ng)] = true;
                    ASSERT_EQ(unpack_value(r.ng), word + "aa");
                }
            }
        }
    }
}

// North of the equator the value is the one the coordinates of the square's centre give.
TEST(GridRoundTrip, NorthernValuesFollowTheCoordinates) {
    for (int a = 0; a < 18; ++a) {
        // Starts at 9, the letter 'J', whose row 90 is the first one north of the equator.
        for (int b = 9; b < 18; ++b) {
            for (int s = 0; s < 10; ++s) {
                for (int t = 0; t < 10; ++t) {
                    const std::string word = locator(a, b, s, t);
                    int dlong = 0;
                    int dlat = 0;
                    grid_to_degrees(word.c_str(), &dlong, &dlat);
                    // Longitude counts positive to the west here, which is why columns run
                    // backwards. For "JO40", 15440 requires (dlong + 180) / 2 = 85 and dlat = 50,
                    // giving 180 * 85 + 140.
                    const int expected =
                        180 * ((dlong + 180) / 2) + static_cast<int>(std::trunc(dlat + 90.0));
                    ASSERT_EQ(pack_grid_word(word.c_str()).ng, expected) << word;
                }
            }
        }
    }
}

TEST(GridRoundTrip, EveryReportComesBackAsItself) {
    for (int n = 1; n <= 30; ++n) {
        for (const char* prefix : {"-", "R-"}) {
            // Builds both digits separately to keep the leading zero: 5 becomes "05", since a
            // report of one digit is refused.
            const std::string word = prefix + std::to_string(n / 10) + std::to_string(n % 10);
            const auto r = pack_grid_word(word.c_str());
            ASSERT_EQ(r.text3, 0) << word;
            EXPECT_EQ(unpack_value(r.ng), word);
        }
    }
}

}  // namespace
