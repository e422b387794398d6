// SPDX-License-Identifier: MIT
// What the receiver makes of a spectrum before it decodes it: powers on a scale of their own,
// no trust in steady carriers, and whether any tone stands out at all.
#pragma once

#include "jt65/receiver/tone_powers.h"

namespace jt65::receiver {

struct front_end_report {
    bool signal = false;  // false: no tone stands out in enough symbols to carry a word
    int carriers = 0;     // bins strong in most symbols, whose powers were replaced by noise
    // What pairs of neighbouring bins hold beyond single bins (about 1.7 for noise, more when
    // tones lie between bins), and whether that is enough for a word that does not decode on its
    // bins to be read half a bin off as well.
    double pair_gain = 0.0;
    bool half_bin = false;
};

struct prepared_spectrum {
    // The powers as received, scaled by a power of two so that the strongest lies in [1, 2):
    // exact, so any scale of the input gives the same decode. Non-finite and negative powers
    // are 0; carrier bins hold the word's median power.
    spectrum power;
    front_end_report report;
};

// Writes the prepared spectrum into out (a reference: it is too large for a small stack).
void prepare_spectrum(const spectrum& received, prepared_spectrum& out) noexcept;

}  // namespace jt65::receiver
