// SPDX-License-Identifier: MIT
#include "jt65/message/locator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Degrees {
    int dlong;
    int dlat;
};

Degrees degrees_of(const char* grid) {
    Degrees d{-999, -999};
    grid_to_degrees(grid, &d.dlong, &d.dlat);
    return d;
}

std::string grid_of(int dlong, int dlat) {
    char grid[7];
    std::memset(grid, '#', sizeof grid);
    degrees_to_grid(dlong, dlat, grid);
    return std::string(grid, 7);
}

TEST(GridToDegrees, GivesTheKnownAnswerValues) {
    const struct {
        const char* grid;
        int dlong;
        int dlat;
    } cases[] = {
        {"JO40", -9, 50},
        {"PM95", -139, 35},
        {"BP30", 152, 60},
        {"AA00", 178, -89},
        {"RR99", -179, 89},
        {"GG66", 46, -23},
        // a fifth character that is no letter counts as the centre 'm'
        {"JO40 ", -9, 50},
        {"JO405", -9, 50},
        {"JO40\xC8", -9, 50},
        // case-blind field letters; the sixth character never counts
        {"jo40", -9, 50},
        {"JO40mm", -9, 50},
        {"JO40xx", -9, 50},
        {"JO40ma", -9, 50},
        // a fifth letter a..l moves the longitude by one degree here; upper case counts as lower
        {"JO40aa", -8, 50},
        {"JO40ab", -8, 50},
        {"JO40la", -8, 50},
        {"JO40AB", -8, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        const auto d = degrees_of(c.grid);
        EXPECT_EQ(d.dlong, c.dlong);
        EXPECT_EQ(d.dlat, c.dlat);
    }
}

TEST(DegreesToGrid, GivesTheKnownAnswerValues) {
    const struct {
        int dlong;
        int dlat;
        const char* grid;
    } cases[] = {
        {-8, 50, "JO40aa"},   {-138, 35, "PM95aa"}, {154, 60, "BP30aa"}, {180, -90, "AA00aa"},
        {-179, 89, "RR99ma"}, {1, 0, "IJ90ma"},     {-181, 0, "AJ00ma"},  // wrapped to 179
        {-180, 0, "SJ00aa"},  // not wrapped: outside the locator alphabet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dlong << ", " << c.dlat);
        EXPECT_EQ(grid_of(c.dlong, c.dlat), std::string(c.grid, 7));
    }
}

TEST(AffixIndex, IsReadFromLocatorsAtLatitude85AndAbove) {
    const struct {
        const char* grid;
        int k;
    } cases[] = {
        {"JO40aa", 0},
        {"RR95ma", 1},
        {"RR95aa", 3},
        {"JR09ma", 450},
        {"IR95aa", 451},
        // the short texts of reports and replies carry none
        {"RO", 0},
        {"RRR", 0},
        {"73", 0},
        {"-08", 0},
        {"R-15", 0},
        {" ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grid);
        int k = -1;
        grid_to_affix_index(c.grid, &k);
        EXPECT_EQ(k, c.k);
    }
}

TEST(AffixIndex, MapsToTheKnownLocators) {
    const struct {
        int k;
        const char* grid;
    } cases[] = {{1, "RR95ma"},   {2, "RR96ma"},   {6, "RR85ma"},
                 {450, "JR09ma"}, {451, "IR95ma"}, {900, "AR09ma"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        char grid[7];
        std::memset(grid, '#', sizeof grid);
        affix_index_to_grid(c.k, grid);
        EXPECT_EQ(std::string(grid, 7), std::string(c.grid, 7));
    }
}

// The pair is exact for the first call sign's indices and three short for the second's.
TEST(AffixIndex, ComesBackFromItsLocator) {
    for (int k = 1; k <= 900; ++k) {
        char grid[7];
        affix_index_to_grid(k, grid);
        int back = -1;
        grid_to_affix_index(grid, &back);
        ASSERT_EQ(back, k <= 450 ? k : k - 3) << "k = " << k << " via " << grid;
    }
}

}  // namespace
