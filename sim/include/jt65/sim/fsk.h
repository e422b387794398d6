// SPDX-License-Identifier: MIT
// 64-tone noncoherent FSK on an additive white Gaussian noise channel, one data symbol per tone
// slot. The noise in every bin is complex Gaussian with E|n|^2 = 1, so the signal amplitude in
// the transmitted tone's bin is sqrt(Es/N0) and a bin's power is |a + n|^2.
#pragma once

#include <array>
#include <cstdint>

#include "jt65/chain/tone_powers.h"
#include "jt65/sim/impairments.h"
#include "jt65/sim/rng.h"

namespace jt65::sim {

// Es/N0 in dB for an SNR in dB in the 2500 Hz reference bandwidth at 11025/4096 baud.
double es_n0_db_of_snr(double snr_db) noexcept;

// Es/N0 as a power ratio.
double es_n0_ratio(double es_n0_db) noexcept;

// The 63 x 64 bin powers a receiver measures for the transmitted word (tones 0..63; values
// outside are taken modulo 64).
void fsk_spectrum(const std::array<int, 63>& sent, double es_n0, rng_stream& rng,
                  jt65::spectrum& out) noexcept;

// The same with impairments; without any, the function above draw for draw. Bin k of a symbol
// sent on tone t holds the amplitude sqrt(Es/N0) h sinc(k - t - offset) e^(j phi), plus noise of
// power 10^(u spread / 10) with u uniform on [-1, 1), plus in the word's carrier bin (uniform,
// drawn first) the carrier of power 10^(carrier / 10) at a phase of its own. h is the fading's
// unit complex Gaussian (1 without fading) and phi uniform, both new every symbol; energy beyond
// bins 0..63 is lost.
void fsk_spectrum(const std::array<int, 63>& sent, double es_n0,
                  const channel_impairments& impairments, rng_stream& rng,
                  jt65::spectrum& out) noexcept;

// The word sent at snr_db (in 2500 Hz) with the impairments, the noise drawn from seed: the
// spectrum every tool and the page show for these inputs.
void received_spectrum(const std::array<int, 63>& sent, double snr_db,
                       const channel_impairments& impairments, std::uint64_t seed,
                       jt65::spectrum& out) noexcept;

// The strongest tone of every symbol (the lowest on a tie, which has probability zero).
std::array<int, 63> strongest_tones(const jt65::spectrum& powers) noexcept;

// Hard decisions with the same distribution as strongest_tones(fsk_spectrum(...)), without the
// 64 bins: the signal bin's power is drawn as in the spectrum, the largest of the 63 noise-only
// powers from its distribution function (1 - e^-x)^63 by inversion, and a wrong decision is
// uniform over the other 63 tones because the noise bins are exchangeable.
std::array<int, 63> fsk_hard_decisions(const std::array<int, 63>& sent, double es_n0,
                                       rng_stream& rng) noexcept;

}  // namespace jt65::sim
