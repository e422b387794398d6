// SPDX-License-Identifier: MIT
#include "arrays.h"

#include <cmath>
#include <set>

namespace jt65py {

namespace {

// Written like a Python tuple, with N for an extent left open: {ANY, 63} gives "(N, 63)", and a
// single dimension keeps its comma, "(N,)".
std::string shape_text(const std::vector<py::ssize_t>& shape) {
    std::string text = "(";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (i > 0) text += ", ";
        text += shape[i] == ANY ? std::string("N") : std::to_string(shape[i]);
    }
    return text + (shape.size() == 1 ? ",)" : ")");
}

// numpy.asarray of the object, in the shape wanted; a ragged list is numpy's ValueError.
py::array shaped(py::handle object, std::string_view name, const std::vector<py::ssize_t>& shape,
                 std::string_view kinds, std::string_view kind_words) {
    const py::array array = py::module_::import("numpy").attr("asarray")(object);
    const char kind = array.dtype().kind();
    // The kind is tested before the callers' forcecast conversions, which would otherwise turn
    // floats into integers by silently cutting them off. Booleans have a kind of their own, "b",
    // and are refused too.
    if (kind_words.empty() || kinds.find(kind) == std::string_view::npos) {
        throw py::type_error(argument(name) + " must hold " + std::string(kind_words) + ", not " +
                             py::str(array.dtype()).cast<std::string>());
    }
    // The number of dimensions is compared first, so the loop never asks the array for an axis it
    // lacks.
    bool fits = array.ndim() == static_cast<py::ssize_t>(shape.size());
    for (std::size_t i = 0; fits && i < shape.size(); ++i)
        fits = shape[i] == ANY || array.shape(static_cast<py::ssize_t>(i)) == shape[i];
    if (!fits) {
        std::vector<py::ssize_t> actual(array.shape(), array.shape() + array.ndim());
        throw py::value_error(argument(name) + " must have the shape " + shape_text(shape) +
                              ", not " + shape_text(actual));
    }
    return array;
}

// "[3, 17]" for flat index 206 of a (N, 63) array.
std::string place(std::size_t flat, const std::vector<py::ssize_t>& shape) {
    std::string text;
    // Works from the last axis, which varies fastest: 206 % 63 = 17 is the column, and 206 / 63 =
    // 3 is carried on as the row.
    for (std::size_t d = shape.size(); d-- > 0;) {
        const auto extent = static_cast<std::size_t>(shape[d]);
        text = std::to_string(flat % extent) + (text.empty() ? "" : ", ") + text;
        flat /= extent;
    }
    return concat({"[", text, "]"});
}

}  // namespace

// Lets Ctrl-C break into a long loop: Python's pending signal handlers run at count 0 and every
// 65536 counts after it, and an exception they raise is passed on. The caller must hold the GIL.
void check_signals(std::size_t count) {
    if (count % (std::size_t{1} << 16) == 0 && PyErr_CheckSignals() != 0)
        throw py::error_already_set();
}

std::string argument(std::string_view name) {
    return concat({"'", name, "'"});
}

std::string concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts)
        text += part;
    return text;
}

// Returns the elements in row-major order with the array's actual shape. Both bounds are
// inclusive, and the first element outside them ends the call with its position in the message.
int_array int_values(py::handle object, std::string_view name,
                     const std::vector<py::ssize_t>& shape, int low, int high) {
    const py::array array = shaped(object, name, shape, "iu", "integers");
    // Contiguous int64 whatever the layout; unsigned values beyond int64 wrap negative, which the
    // range check then refuses.
    using wide = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>;
    // The kind was checked: a conversion that fails is out of memory, raised as it is.
    const wide values(array);
    int_array out;
    out.shape.assign(array.shape(), array.shape() + array.ndim());
    out.values.reserve(static_cast<std::size_t>(values.size()));
    const std::int64_t* data = values.data();
    for (std::size_t i = 0; i < static_cast<std::size_t>(values.size()); ++i) {
        check_signals(i);
        if (data[i] < low || data[i] > high) {
            throw py::value_error(argument(name) + place(i, out.shape) + " = " +
                                  std::to_string(data[i]) + " is outside " + std::to_string(low) +
                                  ".." + std::to_string(high));
        }
        // The value now lies between two ints, so narrowing it loses nothing.
        out.values.push_back(static_cast<int>(data[i]));
    }
    return out;
}

// None means no indices. Otherwise a one-dimensional array of distinct values 0..last is needed,
// and the caller's order is kept.
std::vector<int> index_list(py::handle object, std::string_view name, int last, int most) {
    if (object.is_none()) return {};
    const int_array read = int_values(object, name, {ANY}, 0, last);
    if (read.values.size() > static_cast<std::size_t>(most)) {
        throw py::value_error(argument(name) + " holds " + std::to_string(read.values.size()) +
                              " indices, at most " + std::to_string(most) + " are allowed");
    }
    std::set<int> seen;
    for (const int i : read.values) {
        // The second member of insert's result is false when the value was already there, so [4,
        // 9, 4] fails at its third element.
        if (!seen.insert(i).second)
            throw py::value_error(argument(name) + " names index " + std::to_string(i) + " twice");
    }
    return read.values;
}

// Integers are accepted and converted to double. NaN and infinities pass here; power_values
// refuses them.
real_array real_values(py::handle object, std::string_view name,
                       const std::vector<py::ssize_t>& shape) {
    const py::array array = shaped(object, name, shape, "iuf", "real numbers");
    using real = py::array_t<double, py::array::c_style | py::array::forcecast>;
    const real values(array);
    // Copies the data out, because the array that owns it is released on return.
    return {{values.data(), values.data() + values.size()},
            {array.shape(), array.shape() + array.ndim()}};
}

std::vector<double> power_values(py::handle object, std::string_view name,
                                 const std::vector<py::ssize_t>& shape) {
    real_array read = real_values(object, name, shape);
    for (std::size_t i = 0; i < read.values.size(); ++i) {
        const double power = read.values[i];
        // NaN < 0 is false, so the sign test alone would let NaN through.
        if (!std::isfinite(power) || power < 0) {
            // Python's repr keeps tiny values readable: std::to_string would show -1e-9 as
            // -0.000000.
            throw py::value_error(argument(name) + place(i, read.shape) + " = " +
                                  py::repr(py::float_(power)).cast<std::string>() +
                                  " is not a finite non-negative power");
        }
    }
    // A member of a local is not moved implicitly on return; without std::move the whole vector
    // would be copied.
    return std::move(read.values);
}

long long whole(py::handle value, std::string_view name, long long low, long long high) {
    // Python's bool is a subclass of int, so True would pass as 1 unless it is refused first.
    if (py::isinstance<py::bool_>(value) || !py::isinstance<py::int_>(value)) {
        throw py::type_error(argument(name) + " must be an int, not " + type_name(value));
    }
    const py::int_ n = py::reinterpret_borrow<py::int_>(value);
    // Compared as Python integers, which have no size limit, so 2**100 gets this range message
    // instead of failing in the cast below.
    if (n < py::int_(low) || n > py::int_(high)) {
        throw py::value_error(argument(name) + " must be a whole number " + std::to_string(low) +
                              ".." + std::to_string(high));
    }
    return n.cast<long long>();
}

std::string text_of(py::handle value, std::string_view name) {
    if (!py::isinstance<py::str>(value))
        throw py::type_error(argument(name) + " must be a str, not " + type_name(value));
    Py_ssize_t size = 0;
    // The bytes belong to the str object, so they are copied into the result; the explicit size
    // keeps any NUL inside the text.
    const char* bytes = PyUnicode_AsUTF8AndSize(value.ptr(), &size);
    if (bytes == nullptr) {
        // Python's own pending exception must be cleared before another is raised in its place.
        PyErr_Clear();
        throw py::value_error(argument(name) +
                              " holds a lone surrogate, which is no character of any text");
    }
    return {bytes, static_cast<std::size_t>(size)};
}

std::string type_name(py::handle value) {
    return py::str(py::type::of(value).attr("__name__")).cast<std::string>();
}

}  // namespace jt65py
