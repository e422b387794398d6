// SPDX-License-Identifier: MIT
#include "message_text.h"

#include <optional>

#include "tokens.h"
#include "usage_error.h"

namespace {

// Turns the words of a message into one text with single blanks, or refuses them with usage_error.
// Each word is first cleaned: a blank is held back until the next visible character, so white
// space at either end leaves none. The cleaned words are then joined and the length is checked on
// the joined text, so extra white space does not count toward the limit.
std::string collapse_white_space(std::string_view word) {
    std::string collapsed;
    bool pending_blank = false;
    for (const char c : word) {
        if (is_white_space(c)) {
            pending_blank = !collapsed.empty();
            continue;
        }
        if (pending_blank) collapsed += ' ';
        pending_blank = false;
        collapsed += c;
    }
    return collapsed;
}

}  // namespace

std::string join_message_words(std::span<const std::string_view> words, int first) {
    if (words.empty()) throw usage_error("encode: no message given");

    std::string message;
    std::optional<std::size_t> overflow_word;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = collapse_white_space(words[i]);
        if (word.empty()) continue;
        if (!message.empty()) message += ' ';
        message += word;
        // Only the first word past the limit is kept, while the loop goes on so that the error can
        // give the full length. Two words of 12 characters make 25 with the blank, so index 1 is
        // recorded.
        if (message.size() > MESSAGE_LENGTH && !overflow_word) overflow_word = i;
    }

    const int last = first + static_cast<int>(words.size()) - 1;
    if (message.empty()) {
        throw usage_error("encode: the message is empty: arguments " + std::to_string(first) +
                          ".." + std::to_string(last) + " hold only white space");
    }
    if (overflow_word) {
        throw usage_error("encode: the message has " + std::to_string(message.size()) +
                          " characters, at most " + std::to_string(MESSAGE_LENGTH) +
                          " are allowed; " + quote_token(words[*overflow_word]) + " (argument " +
                          std::to_string(first + static_cast<int>(*overflow_word)) +
                          ") passes the limit");
    }
    return message;
}
