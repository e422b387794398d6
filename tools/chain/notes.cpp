// SPDX-License-Identifier: MIT
#include "chain/notes.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "chain/message_kind.h"
#include "common/text_report.h"
#include "common/tokens.h"
#include "common/usage_error.h"
#include "jt65/message/text.h"

namespace {

constexpr std::size_t free_text_length = 13;

std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start < text.size()) {
        if (is_white_space(text[start])) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && !is_white_space(text[end]))
            ++end;
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

std::string word_change(const std::vector<std::string_view>& sent,
                        const std::vector<std::string_view>& read) {
    const auto [s, r] = std::ranges::mismatch(sent, read);
    if (s == sent.end()) return quote_token(*r) + " is added";
    if (r == read.end()) return quote_token(*s) + " is lost";
    return quote_token(*s) + " arrives as " + quote_token(*r);
}

std::string reason(const transmission& sent, const std::vector<std::string_view>& sent_words,
                   const std::vector<std::string_view>& read_words) {
    const auto odd = std::ranges::find_if(
        sent.message, [](char c) { return FREE_TEXT_ALPHABET.find(c) == std::string_view::npos; });
    if (odd != sent.message.end()) {
        return quote_token(std::string_view(&*odd, 1)) +
               " is not one of the 42 characters a message can carry";
    }
    if (read_fields(sent.packed).free_text() && sent.message.size() > free_text_length) {
        return "free text carries only its first 13 characters";
    }
    return word_change(sent_words, read_words);
}

}  // namespace

std::optional<std::string> loss_note(const transmission& sent) {
    const auto sent_words = words_of(sent.message);
    const auto read_words = words_of(sent.unpacked);
    if (sent_words == read_words) return std::nullopt;
    return "the receiver reads " + quoted_text(sent.unpacked) + ": " +
           reason(sent, sent_words, read_words);
}

std::optional<std::string> dead_channel_note(const reception& received) {
    if (received.result < 0 || std::ranges::any_of(received.packed, [](int s) { return s != 0; }))
        return std::nullopt;
    return "the decoded word is all zeros, which is what a dead channel gives";
}
