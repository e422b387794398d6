// SPDX-License-Identifier: MIT
// How well a word that went on air explains measured tone powers, on the channels whose
// statistics the simulation knows exactly: what a maximum-likelihood decoder would maximise.
#pragma once

#include <array>
#include <optional>

#include "jt65/chain/tone_powers.h"
#include "jt65/sim/channel.h"

namespace jt65::sim {

// The log-likelihood of the powers given the word on air (transmitted order), up to a term that
// is the same for every word: white noise alone, or with Rayleigh fading alone. Nothing on any
// other channel or impairment.
std::optional<double> log_likelihood(const channel_point& point, const jt65::spectrum& powers,
                                     const std::array<int, 63>& on_air) noexcept;

// Whether a searching decoder's candidate (none when it found none) shows that maximum
// likelihood fails on this word too: it is another word, at least as likely as the one sent,
// whose log_likelihood on this point and these powers is given.
bool beats_sent_word(const channel_point& point, const jt65::spectrum& powers,
                     const std::array<int, 63>& sent, double sent_likelihood,
                     const std::optional<std::array<int, 63>>& candidate) noexcept;

}  // namespace jt65::sim
