// SPDX-License-Identifier: MIT
// Stage listing: a header line, then the values 21 to a line in three columns each.
#pragma once

void print_symbols(const char header[], const int values[], int count);
