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

// Reads a batch of texts or received words into C++ vectors while the GIL is held, runs the codec
// over them in one interruptible loop, and builds numpy arrays from the flat results once the GIL
// is back. The loops touch no Python object, so input is checked and copied beforehand. When a
// signal ends a loop early, interruptible throws, so the array shapes are only applied to vectors
// that were filled to the end.
constexpr int N_SYMBOLS = channel_code::N;

py::dict encode_many(py::iterable texts) {
    std::vector<std::string> messages;
    for (const py::handle text : texts) {
        check_signals(messages.size());
        if (!py::isinstance<py::str>(text))
            throw py::type_error("'texts' must hold str, not " + type_name(text));
        // A text is pushed only after it passes, so the size is the index of the one being read:
        // the third is named texts[2].
        const std::string name = concat({"texts[", std::to_string(messages.size()), "]"});
        messages.push_back(message_text(text_of(text, name), name));
    }
    const std::size_t n = messages.size();
    std::vector<int> packed, codewords, tones;
    interruptible([&](const std::atomic<bool>& stop) {
        // Reserved, not zeroed: memory is touched row by row, where Ctrl+C can end the loop.
        packed.reserve(n * 12);
        codewords.reserve(n * N_SYMBOLS);
        tones.reserve(n * N_SYMBOLS);
        // Relaxed order is enough, since the flag guards no other data; the vectors become visible
        // to the calling thread when it joins the worker.
        for (std::size_t i = 0; i < n && !stop.load(std::memory_order_relaxed); ++i) {
            const std::array<int, 12> message = jt65::pack(messages[i]);
            const jt65::code_word code = jt65::encode(message);
            const jt65::tone_word sent = jt65::to_tones(code);
            packed.insert(packed.end(), message.begin(), message.end());
            codewords.insert(codewords.end(), code.begin(), code.end());
            tones.insert(tones.end(), sent.begin(), sent.end());
        }
        // run_interruptible keeps the result in an optional, so the work has to return a value.
        return true;
    });
    const auto rows = static_cast<py::ssize_t>(n);
    py::dict out;
    out["packed"] = int64_array(packed, {rows, 12});
    out["codeword"] = int64_array(codewords, {rows, N_SYMBOLS});
    out["channel"] = int64_array(tones, {rows, N_SYMBOLS});
    return out;
}

// With codeword set, symbols and erasures are in code word order, otherwise in slot order. One set
// of erasures serves the whole batch.
py::dict decode_many(py::handle words, py::handle erasures, bool codeword, bool texts) {
    const int_array input =
        int_values(words, codeword ? "codewords" : "words", {ANY, N_SYMBOLS}, 0, 63);
    std::vector<int> erased = index_list(erasures, "erasures", N_SYMBOLS - 1, channel_code::PARITY);
    // Erasures given as slots are turned into code word indices here, because the words themselves
    // are put in that order before decoding.
    if (!codeword) {
        for (int& i : erased)
            i = jt65::code_index_in(i);
    }
    const auto n = static_cast<std::size_t>(input.shape[0]);
    std::vector<int> result, failure, packed;
    std::vector<std::string> unpacked;
    interruptible([&](const std::atomic<bool>& stop) {
        result.reserve(n);
        failure.reserve(n);
        packed.reserve(n * 12);
        unpacked.reserve(texts ? n : 0);
        jt65::code_word word;
        for (std::size_t i = 0; i < n && !stop.load(std::memory_order_relaxed); ++i) {
            // Word i starts at i * 63 in the flat input: word 2 is values 126..188.
            std::copy_n(input.values.begin() + static_cast<std::ptrdiff_t>(i * N_SYMBOLS),
                        N_SYMBOLS, word.begin());
            if (!codeword) word = jt65::from_tones(word);
            const jt65::decoded_word decoded = jt65::decode(word, erased);
            result.push_back(decoded.result());
            failure.push_back(static_cast<int>(decoded.failure));
            // A word that failed to decode adds its 12 symbols too, so row i of each result stays
            // word i.
            packed.insert(packed.end(), decoded.message.begin(), decoded.message.end());
            if (texts) unpacked.push_back(jt65::unpack(decoded.message).text);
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
