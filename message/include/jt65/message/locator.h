// SPDX-License-Identifier: MIT
// Maidenhead locators and whole-degree coordinates (longitude positive west).
#pragma once

// Centre-ish coordinates of a locator of four to six characters; never fails.
void grid_to_degrees(const char* grid, int* dlong, int* dlat) noexcept;

// Six-character locator of whole-degree coordinates, written with its NUL to grid[7].
void degrees_to_grid(int dlong, int dlat, char grid[7]) noexcept;

// Affix index carried by a locator (latitude 85 or more), 0 when it carries none.
void grid_to_affix_index(const char* grid6, int* k) noexcept;

// Locator that carries affix index k (1..900).
void affix_index_to_grid(int k, char grid[7]) noexcept;
