// SPDX-License-Identifier: MIT
#include "help.h"

// Holds the usage texts and the version line of jt65lab as string literals, and finds the text for
// a command name. Each text function returns a view of a literal, which lives as long as the
// program, so callers may keep the view and need not free anything. command_help maps a typed name
// to one of these functions and answers nullopt for a name it does not know, which leaves the
// wording of the error to its caller. The texts promise limits, key names and exit statuses to
// users, so a change of behaviour elsewhere has to be repeated here by hand.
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
           "  simulate  count how often random words decode over a channel\n"
           "  merge     add the results of simulate --shard runs together\n"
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
    // Adjacent literals are joined by the compiler, so each line needs its own \n and quotes
    // inside the text need a backslash. The JSON keys are listed in the order in which as_json
    // adds them. The example pipe works because --symbols prints the transmitted word, interleaved
    // and Gray-coded, which is what decode expects without --codeword. The "--" is needed for a
    // message such as -08, which would otherwise be read as an option.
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
    // The numbers belong together: 63 symbols of which 12 carry the message leave 51 for parity,
    // hence the 51 syndromes S_3..S_53 and the limit of 51 erasures. Indices for --erase count
    // from 0, so the last symbol is 62. The trace counts the other way round: decoder position 0
    // is channel index 62, and position 62 is channel index 0. From the root of x^6 + x + 1
    // follows α^6 = α + 1, which helps when checking a trace by hand.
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

std::string_view simulate_help() {
    // Ranges include both ends: 20..30 gives 11 points with the default step of 1, and
    // -25..-21:0.5 gives 9. The limits of --erasures act together: with F = 51, e can be at most
    // 12, because e + F may not exceed the 63 symbols. The 25 errors of the theory column are half
    // of the 51 parity symbols, rounded down. Shards count from 0, so --shard 3/4 is the last of
    // four. Status 130 is 128 plus 2, the number of SIGINT.
    return "Usage: jt65lab simulate CHANNEL LIST [OPTIONS]\n"
           "\n"
           "Sends random messages (twelve uniform 6-bit symbols) through the chain and a\n"
           "channel, decodes them with rs_decode and counts, per point of LIST, the words\n"
           "decoded, failed (the decoder gave up) and wrong (another message came back).\n"
           "\n"
           "Channels (exactly one):\n"
           "  --errors LIST    exactly e symbol errors at random positions\n"
           "  --zeros LIST     the last e transmitted symbols overwritten with 0\n"
           "  --ser LIST       each symbol wrong with probability p\n"
           "  --snr LIST       64-FSK on white Gaussian noise, SNR in dB in 2500 Hz\n"
           "LIST: comma-separated numbers or ranges A..B:STEP (STEP defaults to 1),\n"
           "for example --errors 20..30, --snr -25..-21:0.5, --ser 0.3,0.35,0.4.\n"
           "\n"
           "Options:\n"
           "  --erasures F     with --errors: F more random positions with random values,\n"
           "                   declared as erasures (e + F <= 63, F <= 51)\n"
           "  --message TEXT   send this message instead of random ones\n"
           "  --trials N       words per point at most (default 10000)\n"
           "  --failures K     end a point once K words did not decode\n"
           "  --seed S         the seed (default 1); the counts depend on nothing else\n"
           "  --threads T      worker threads (default: all cores)\n"
           "  --shard K/N      run only shard K (0..N-1) of N; see 'jt65lab merge'\n"
           "  --csv            the table as CSV with a header line\n"
           "  --json           one line with one JSON object\n"
           "  --plot FILE      also write the word error rate as an SVG plot\n"
           "  --quiet          no progress display on standard error\n"
           "  -h, --help       this text\n"
           "\n"
           "Columns: the point, trials, decoded, failed, wrong, the word error rate with its\n"
           "95 % Wilson interval, the theory of a decoder correcting 25 errors, words/s.\n"
           "Ctrl+C prints the points finished so far and exits with status 130.\n";
}

std::string_view merge_help() {
    // A run split in three needs the files of shards 0/3, 1/3 and 2/3, each exactly once. The
    // inputs must have been written with --json, whatever format is chosen here for the merged
    // result; --csv and --json exclude each other.
    return "Usage: jt65lab merge [--csv | --json] [--plot FILE] FILE...\n"
           "\n"
           "Adds the results of 'jt65lab simulate --shard K/N --json' runs, one file per\n"
           "shard and every shard once, into the result of the unsharded run, printed as\n"
           "simulate prints it. Files of different simulations are an error that names\n"
           "the difference.\n"
           "\n"
           "Options:\n"
           "  --csv        the table as CSV with a header line\n"
           "  --json       one line with one JSON object\n"
           "  --plot FILE  also write the word error rate as an SVG plot\n"
           "  -h, --help   this text\n";
}

// Compares the whole name with case, so "Encode", "enc" and an empty word give nullopt. run_help
// reports nullopt as "not a command"; a new command therefore needs a line here as well as in
// dispatch, or "jt65lab help NAME" would deny that it exists.
std::optional<std::string_view> command_help(std::string_view command) {
    if (command == "encode") return encode_help();
    if (command == "decode") return decode_help();
    if (command == "simulate") return simulate_help();
    if (command == "merge") return merge_help();
    // "help" has no page of its own: "jt65lab help help" prints the same text as "jt65lab help".
    if (command == "help") return general_help();
    return std::nullopt;
}

std::string_view version_text() {
    // The three pieces are joined at compile time, so JT65_VERSION must be a macro that expands to
    // a string literal; a variable would not compile. The line break is part of the text, and the
    // caller adds none.
    return "jt65lab " JT65_VERSION "\n";
}
