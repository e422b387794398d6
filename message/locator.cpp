// SPDX-License-Identifier: MIT
#include "jt65/message/locator.h"

#include <cmath>
#include <cstring>

#include "ascii.h"

namespace {

using message_detail::bounded_length;
using message_detail::is_upper;
using message_detail::signed_code;
using message_detail::to_upper;

constexpr int LOCATOR_LENGTH = 6;

// A sub-square is 5 minutes of longitude by 2.5 minutes of latitude, so one degree of
// longitude holds 12 steps, one of latitude 24; a square (2 by 1 degrees) holds 24 either way.
constexpr int STEPS_PER_SQUARE = 24;
constexpr int STEPS_PER_FIELD = 10 * STEPS_PER_SQUARE;

// Writes the field letter, square digit and sub-square letter of a count of steps from the
// field origin. Out-of-range counts give characters outside the locator alphabet.
void put_steps(long long steps, char* field, char* square, char* sub) {
    const long long a = steps / STEPS_PER_FIELD;
    const long long b = (steps - STEPS_PER_FIELD * a) / STEPS_PER_SQUARE;
    const long long s = steps - STEPS_PER_FIELD * a - STEPS_PER_SQUARE * b;
    *field = static_cast<char>('A' + a);
    *square = static_cast<char>('0' + b);
    *sub = static_cast<char>('a' + s);
}

}  // namespace

void grid_to_degrees(const char* grid_in, int* dlong, int* dlat) noexcept {
    // Zero-filled so that a short text reads NULs, never stale bytes.
    char grid[LOCATOR_LENGTH + 1] = {};
    std::memcpy(grid, grid_in, static_cast<std::size_t>(bounded_length(grid_in, LOCATOR_LENGTH)));

    // Missing or non-letter sub-square: the centre of the square. The latitude sub-square is
    // not carried, so it always counts as the centre.
    if (signed_code(grid[4]) <= 64) grid[4] = 'm';
    grid[5] = 'm';

    grid[0] = to_upper(grid[0]);
    grid[1] = to_upper(grid[1]);
    if (is_upper(grid[4])) grid[4] = static_cast<char>(grid[4] + 32);

    const int c1 = signed_code(grid[0]);
    const int c2 = signed_code(grid[1]);
    const int c3 = signed_code(grid[2]);
    const int c4 = signed_code(grid[3]);
    const int c5 = signed_code(grid[4]);
    const int c6 = signed_code(grid[5]);

    const int west_edge = 180 - 20 * (c1 - 'A') - 2 * (c3 - '0');
    const int minutes_west = static_cast<int>(((c5 - 'a') + 0.5) * 5.0);
    *dlong = static_cast<int>(west_edge - minutes_west / 60.0);

    const int south_edge = -90 + 10 * (c2 - 'A') + (c4 - '0');
    const int minutes_north = static_cast<int>(((c6 - 'a') + 0.5) * 2.5);
    *dlat = static_cast<int>(south_edge + minutes_north / 60.0);
}

void degrees_to_grid(int dlong, int dlat, char grid[7]) noexcept {
    long long lon = dlong;
    if (lon < -180) lon += 360;
    if (lon > 180) lon -= 360;

    // Exact for whole degrees: 12 longitude steps and 24 latitude steps per degree.
    const long long lon_steps = (60 * (180 - lon)) / 5;
    const auto lat_steps = static_cast<long long>(std::trunc((dlat + 90LL) * 60.0 / 2.5));

    put_steps(lon_steps, &grid[0], &grid[2], &grid[4]);
    put_steps(lat_steps, &grid[1], &grid[3], &grid[5]);
    grid[6] = '\0';
}

void grid_to_affix_index(const char* grid6, int* k) noexcept {
    int xlong = 0;
    int xlat = 0;
    grid_to_degrees(grid6, &xlong, &xlat);
    *k = 0;
    if (xlat >= 85) *k = (5 * (xlong + 179)) / 2 + xlat - 84;
}

void affix_index_to_grid(int k, char grid[7]) noexcept {
    const long long index = static_cast<long long>(k) - 1;
    long long dlong = 2 * ((index / 5) % 90) - 179;
    if (k > 450) dlong += 180;
    const long long dlat = 85 + index % 5;
    degrees_to_grid(static_cast<int>(dlong), static_cast<int>(dlat), grid);
}
