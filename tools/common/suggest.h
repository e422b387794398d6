// SPDX-License-Identifier: MIT
// "Did you mean": the known word closest to a mistyped one.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// The candidate that word most likely misspells: the nearest by edits (a character added,
// dropped, changed, or two neighbours swapped), at most two edits and fewer than half of
// word's characters; or else the one candidate that word begins. nullopt when none is close or
// two are equally close.
std::optional<std::string_view> closest_word(std::string_view word,
                                             std::span<const std::string_view> candidates);
