// SPDX-License-Identifier: MIT
// Arrays from Python callers, checked before any of it reaches the libraries: the wrong kind of
// number is a TypeError, a wrong shape or value a ValueError that names the argument and where.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace jt65py {

namespace py = pybind11;

// Ctrl+C in a long loop that holds the GIL: every 65,536th count (0 included) asks Python for
// pending signals and raises what their handlers raised.
void check_signals(std::size_t count);

// A dimension that takes any length.
inline constexpr py::ssize_t ANY = -1;

struct int_array {
    std::vector<int> values;  // C order
    std::vector<py::ssize_t> shape;
};

// Any array-like of integers (any layout, read-only too) with the given shape, each value
// within low..high.
int_array int_values(py::handle object, std::string_view name,
                     const std::vector<py::ssize_t>& shape, int low, int high);

// The same for a fixed number of values, as the libraries take them.
template <std::size_t N>
std::array<int, N> int_row(py::handle object, std::string_view name, int low, int high) {
    const int_array read = int_values(object, name, {static_cast<py::ssize_t>(N)}, low, high);
    std::array<int, N> row{};
    std::copy(read.values.begin(), read.values.end(), row.begin());
    return row;
}

// Distinct indices 0..last, at most most of them, in the order given; None is none.
std::vector<int> index_list(py::handle object, std::string_view name, int last, int most);

struct real_array {
    std::vector<double> values;  // C order
    std::vector<py::ssize_t> shape;
};

// Any array-like of real numbers (integers too) with the given shape.
real_array real_values(py::handle object, std::string_view name,
                       const std::vector<py::ssize_t>& shape);

// The same, each finite and non-negative.
std::vector<double> power_values(py::handle object, std::string_view name,
                                 const std::vector<py::ssize_t>& shape);

// A new int64 array of that shape filled from values (C order).
template <class Range>
py::array_t<std::int64_t> int64_array(const Range& values, std::vector<py::ssize_t> shape) {
    py::array_t<std::int64_t> out(shape);
    std::int64_t* data = out.mutable_data();
    std::size_t count = 0;
    for (const auto v : values) {
        // A batch's arrays take seconds to fill where memory is slow to come: Ctrl+C meanwhile.
        check_signals(++count);
        *data++ = static_cast<std::int64_t>(v);
    }
    return out;
}

// "'name' must ...": the start of every message about an argument.
std::string argument(std::string_view name);

// The parts one after the other. (GCC 12 at -O3 takes a literal joined to a temporary string
// for an overflow.)
std::string concat(std::initializer_list<std::string_view> parts);

// A Python int within low..high: TypeError for anything else (bool included), ValueError outside.
long long whole(py::handle value, std::string_view name, long long low, long long high);

// A str as UTF-8: TypeError for anything else, ValueError for one that no UTF-8 can hold.
std::string text_of(py::handle value, std::string_view name);

// The name of value's type, for messages.
std::string type_name(py::handle value);

}  // namespace jt65py
