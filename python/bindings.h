// SPDX-License-Identifier: MIT
// The parts of the module _core, each adding its functions, and what they share.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "jt65/sim/impairments.h"

namespace jt65py {

namespace py = pybind11;

void bind_chain(py::module_& m);
void bind_batch(py::module_& m);
void bind_receiver(py::module_& m);
void bind_simulate(py::module_& m);

// A message as jt65lab takes it from its words: runs of white space made one blank, none at
// either end. ValueError when nothing is left or it exceeds MESSAGE_LENGTH characters.
std::string message_text(std::string_view text, std::string_view name);

// A seed as jt65lab takes one: a whole number 0..2^64-1.
std::uint64_t seed_of(py::handle seed);

// The impairments of a channel, each None when unused; ValueError for a value out of its range
// or one that does not act on the channel.
jt65::sim::channel_impairments impairments_of(py::handle fading, py::handle offset,
                                              py::handle carrier, py::handle noise_spread,
                                              jt65::sim::channel_kind channel);

// A real number from Python (an int too); TypeError for anything else.
double real_of(py::handle value, std::string_view name);

}  // namespace jt65py
