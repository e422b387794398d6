// SPDX-License-Identifier: MIT
// Any standard input for the demo: the run reads its three answers from whatever comes, always
// completes the dialogue, and never claims a recovery of a word the channel could not give.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "jt65/driver/demo_run.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The values line of a listing: the line after its header.
std::string_view listing_after(std::string_view out, std::string_view header) {
    const std::size_t at = out.find(header);
    check(at != std::string_view::npos);
    const std::size_t begin = at + header.size() + 1;
    return out.substr(begin, out.find('\n', begin) - begin);
}

std::string run(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    // fmemopen cannot open an empty buffer; a lone NUL behaves like no answer at all.
    if (input.empty()) input.push_back('\0');
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    check(in != nullptr && out != nullptr);
    check(run_demo(in, out) == 0);
    std::fclose(in);
    std::fclose(out);
    std::string text(buffer, length);
    std::free(buffer);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string out = run(data, size);
    constexpr std::string_view closing = "*** [Ctrl]+C to EXIT ***\n";
    check(out.size() > closing.size() && out.ends_with(closing));
    check(out.starts_with("*******************************************************\n"));

    const bool recovered = out.find("Number of error recovered=") != std::string::npos;
    const bool failed = out.find("Sorry! Unable to recovery\n") != std::string::npos;
    check(recovered != failed);
    // The demo's channel only overwrites trailing symbols with 0, so the only code words it can
    // bring within 25 symbols are the one sent and, once 38 or more are zero, the all-zero word.
    if (recovered) {
        const std::string_view decoded = listing_after(out, "*--(H)Decoded data(12)--*");
        check(decoded == listing_after(out, "*--(A)Packed data(12)--*") ||
              decoded == " 0  0  0  0  0  0  0  0  0  0  0  0 ");
    }
    return 0;
}
