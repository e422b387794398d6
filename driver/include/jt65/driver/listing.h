// SPDX-License-Identifier: MIT
// Stage listing: a header line, then the values 21 to a line in three columns each.
#pragma once

#include <cstdio>

// On standard output.
void print_symbols(const char header[], const int values[], int count);
// The same listing on any stream.
void print_symbols_to(std::FILE* out, const char header[], const int values[], int count);
