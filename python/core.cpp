// SPDX-License-Identifier: MIT
// The compiled core of the Python package jt65chain; the package's __init__ wraps its results.
#include "bindings.h"

PYBIND11_MODULE(_core, m) {
    m.doc() = "The message coding chain of jt65chain: compiled core";
    m.attr("__version__") = JT65_VERSION;
    jt65py::bind_chain(m);
    jt65py::bind_batch(m);
    jt65py::bind_receiver(m);
    jt65py::bind_simulate(m);
}
