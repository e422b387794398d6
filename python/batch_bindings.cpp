// SPDX-License-Identifier: MIT
// Many words in one call: the loops run in C++ without the GIL, so other Python threads go on,
// and Ctrl+C ends them.
#include <pybind11/stl.h>

#include <vector>

#include "arrays.h"
#include "bindings.h"
#include "interruptible.h"
#include "jt65/jt65.h"

namespace jt65py {

namespace {

constexpr int N_SYMBOLS = channel_code::N;

py::dict encode_many(py::iterable texts) {
    std::vector<std::string> messages;
    for (const py::handle text : texts) {
        check_signals(messages.size());
        if (!py::isinstance<py::str>(text))
            throw py::type_error("'texts' must hold str, not " + type_name(text));
        const std::string name = concat({"texts[", std::to_string(messages.size()), "]"});
        messages.push_back(message_text(text_of(text, name), name));
    }
    const std::size_t n = messages.size();
    std::vector<int> packed(n * 12);
    std::vector<int> codewords(n * N_SYMBOLS);
    std::vector<int> tones(n * N_SYMBOLS);
    interruptible([&](const std::atomic<bool>& stop) {
        for (std::size_t i = 0; i < n && !stop.load(std::memory_order_relaxed); ++i) {
            const std::array<int, 12> message = jt65::pack(messages[i]);
            const jt65::code_word code = jt65::encode(message);
            const jt65::tone_word sent = jt65::to_tones(code);
            std::ranges::copy(message, packed.begin() + static_cast<std::ptrdiff_t>(i * 12));
            std::ranges::copy(code, codewords.begin() + static_cast<std::ptrdiff_t>(i * N_SYMBOLS));
            std::ranges::copy(sent, tones.begin() + static_cast<std::ptrdiff_t>(i * N_SYMBOLS));
        }
        return true;
    });
    const auto rows = static_cast<py::ssize_t>(n);
    py::dict out;
    out["packed"] = int64_array(packed, {rows, 12});
    out["codeword"] = int64_array(codewords, {rows, N_SYMBOLS});
    out["channel"] = int64_array(tones, {rows, N_SYMBOLS});
    return out;
}

py::dict decode_many(py::handle words, py::handle erasures, bool codeword, bool texts) {
    const int_array input =
        int_values(words, codeword ? "codewords" : "words", {ANY, N_SYMBOLS}, 0, 63);
    std::vector<int> erased = index_list(erasures, "erasures", N_SYMBOLS - 1, channel_code::PARITY);
    if (!codeword) {
        for (int& i : erased)
            i = jt65::code_index_in(i);
    }
    const auto n = static_cast<std::size_t>(input.shape[0]);
    std::vector<int> result(n);
    std::vector<int> failure(n);
    std::vector<int> packed(n * 12);
    std::vector<std::string> unpacked(texts ? n : 0);
    interruptible([&](const std::atomic<bool>& stop) {
        jt65::code_word word;
        for (std::size_t i = 0; i < n && !stop.load(std::memory_order_relaxed); ++i) {
            std::copy_n(input.values.begin() + static_cast<std::ptrdiff_t>(i * N_SYMBOLS),
                        N_SYMBOLS, word.begin());
            if (!codeword) word = jt65::from_tones(word);
            const jt65::decoded_word decoded = jt65::decode(word, erased);
            result[i] = decoded.result();
            failure[i] = static_cast<int>(decoded.failure);
            std::ranges::copy(decoded.message,
                              packed.begin() + static_cast<std::ptrdiff_t>(i * 12));
            if (texts) unpacked[i] = jt65::unpack(decoded.message).text;
        }
        return true;
    });
    const auto rows = static_cast<py::ssize_t>(n);
    py::dict out;
    out["result"] = int64_array(result, {rows});
    out["failure"] = int64_array(failure, {rows});
    out["packed"] = int64_array(packed, {rows, 12});
    out["unpacked"] = texts ? py::object(py::cast(unpacked)) : py::object(py::none());
    return out;
}

}  // namespace

void bind_batch(py::module_& m) {
    m.def("encode_many", &encode_many, py::arg("texts"));
    m.def("decode_many", &decode_many, py::arg("words"), py::arg("erasures") = py::none(),
          py::arg("codeword") = false, py::arg("texts") = true);
}

}  // namespace jt65py
