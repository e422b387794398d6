// SPDX-License-Identifier: MIT
#include "help.h"

std::string_view general_help() {
    return "Usage: jt65lab COMMAND [OPTIONS] [ARGS]\n"
           "       jt65lab help [COMMAND]\n"
           "       jt65lab --version\n"
           "\n"
           "Carries a message through the coding chain of the demo (packing, Reed-Solomon\n"
           "code, interleaver, Gray code) and a received word back through it.\n"
           "\n"
           "Commands:\n"
           "  encode    pack and encode a message; show every stage\n"
           "  decode    decode 63 received symbols and unpack the message\n"
           "  help      this text, or a command's\n"
           "\n"
           "Options come before the message words or symbols; \"--\" ends them.\n"
           "'jt65lab COMMAND --help' (or -h) describes a command.\n"
           "\n"
           "Standard output carries only the result. Standard error gets one line per usage\n"
           "error and 'jt65lab: note: ' lines when the text a receiver gets back differs from\n"
           "the message, or a decoded word is all zeros (a dead channel); the library's own\n"
           "console lines are not shown (a repeated erasure is refused before decoding, and\n"
           "the received text is always shown in full).\n"
           "\n"
           "Exit status: 0 success, 1 a word (or a batch line) that could not be decoded,\n"
           "2 a usage or input error (one line on standard error).\n";
}

std::string_view encode_help() {
    return "Usage: jt65lab encode [--json | --symbols] MESSAGE...\n"
           "       jt65lab encode --examples\n"
           "       jt65lab encode --batch\n"
           "\n"
           "Joins the words with single blanks (white space inside a word collapses to one\n"
           "blank), packs the message of at most 22 characters as the demo does, and shows\n"
           "the message as packed, its kind and field values, the 12 packed symbols, the 63\n"
           "code word symbols (channel order, parity first), the 63 transmitted symbols\n"
           "(interleaved and Gray-coded) and the text a receiver gets back. When that text\n"
           "differs from the message, a note on standard error says what was lost; the exit\n"
           "status stays 0.\n"
           "\n"
           "Options:\n"
           "  --json      one line with one JSON object:\n"
           "              {\"message\",\"kind\",\"nc1\",\"nc2\",\"ng\",\"packed\",\"codeword\",\n"
           "               \"channel\",\"unpacked\"}\n"
           "  --symbols   only the 63 transmitted symbols, on one line, for 'jt65lab decode'\n"
           "  --examples  a table of example messages of every kind, as received\n"
           "  --batch     one message per line of standard input, one JSON object per line\n"
           "              out, in order; a bad line gives {\"line\":N,\"error\":\"...\"} in its\n"
           "              place and exit status 1 at the end\n"
           "  -h, --help  this text\n"
           "\n"
           "A message that begins with '-' follows \"--\": jt65lab encode -- -08 ...\n"
           "Example: jt65lab encode --symbols Q5ZKV QX2VM JO40 | jt65lab decode\n";
}

std::string_view decode_help() {
    return "Usage: jt65lab decode [--trace] [--json] [--codeword] [--erase LIST] [SYMBOL... | -]\n"
           "       jt65lab decode --batch [--trace] [--codeword] [--erase LIST]\n"
           "\n"
           "Decodes 63 symbols, given as arguments or, when there are none or only '-', on\n"
           "standard input: decimal numbers 0..63 separated by white space or commas.\n"
           "By default they are the transmitted word: Gray decoding and de-interleaving\n"
           "come before the Reed-Solomon decoder. The decoded symbols are unpacked.\n"
           "\n"
           "Options:\n"
           "  --codeword    the symbols are the code word in channel order (parity first)\n"
           "  --erase LIST  comma-separated indices 0..62 into the symbols as given, declared\n"
           "                unreliable; at most 51, each once\n"
           "  --trace       also show, before the verdict, every step of the decoder: the\n"
           "                word in decoder order, the erasures and their locator, the 51\n"
           "                syndromes S_3..S_53, each Berlekamp-Massey step, the locator\n"
           "                and its roots, the evaluator, each correction and the reason\n"
           "                of a failure\n"
           "  --json        one line with one JSON object:\n"
           "                {\"result\",\"corrected\",\"packed\",\"kind\",\"unpacked\"}\n"
           "                and, with --trace, \"trace\": {\"received\",\"erasures\",\n"
           "                \"syndromes\",\"erasure_locator\",\"erasure_roots\",\"steps\",\n"
           "                \"locator\",\"roots\",\"evaluator\",\"corrections\",\"failure\"};\n"
           "                null for a stage the decode did not reach\n"
           "  --batch       one word per line of standard input, one JSON object per line\n"
           "                out, in order; a bad line gives {\"line\":N,\"error\":\"...\"} in\n"
           "                its place; exit status 1 at the end if any line was bad or not\n"
           "                decodable; with --trace, each object has its \"trace\"\n"
           "  -h, --help    this text\n"
           "\n"
           "The located positions are shown as indices into the symbols as given.\n"
           "In the trace, position p is the decoder's (the coefficient of x^(62-p); channel\n"
           "index 62-p), shown with its input index. Text writes field elements as powers\n"
           "of α, a root of x^6 + x + 1 (α^0 = 1; 0 for zero); JSON as the integers the\n"
           "symbols use. Polynomials come as coefficient lists, x^0 first, and in a\n"
           "readable form such as 1 + α^12 x + α^40 x^2.\n"
           "Exit status: 0 decoded, 1 not decodable (the output is still printed), 2 a usage\n"
           "or input error.\n";
}

std::optional<std::string_view> command_help(std::string_view command) {
    if (command == "encode") return encode_help();
    if (command == "decode") return decode_help();
    if (command == "help") return general_help();
    return std::nullopt;
}

std::string_view version_text() {
    return "jt65lab " JT65_VERSION "\n";
}
