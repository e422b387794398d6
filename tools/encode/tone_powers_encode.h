// SPDX-License-Identifier: MIT
// encode --spectrum: the tone powers a receiver measures for a message sent over the simulated
// 64-FSK channel, in the format decode --spectrum reads.
#pragma once

#include <string>

#include "chain/transmit.h"
#include "common/options.h"

// Needs --snr X (dB in 2500 Hz, -1000..1000); --seed S (default 1) picks the noise, and the
// impairment options impair the channel as in simulate.
std::string spectrum_text(const transmission& sent, const parsed_args& args);
