// SPDX-License-Identifier: MIT
// One run of the demo: the dialogue on the given streams, every stage listed.
#pragma once

#include <cstdio>

// Reads the three answers from in and writes the whole dialogue to out; returns the exit status
// (always 0: every answer, even end of input, leads to a complete run). The unpacker's "CQ ,nnn"
// line goes to out too, before the unpacked text.
int run_demo(std::FILE* in, std::FILE* out);
