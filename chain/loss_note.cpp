// SPDX-License-Identifier: MIT
#include "jt65/chain/loss_note.h"

#include <algorithm>
#include <vector>

#include "jt65/diagnostics/printable.h"
#include "jt65/message/fields.h"
#include "jt65/message/text.h"

namespace jt65 {

namespace {

// Compares the packed text with the text read back, word by word, and explains one difference.
// loss_note splits both into words, returns nullopt when the lists match, and otherwise asks
// reason for a single cause: characters outside the alphabet first, then the free text limit, then
// the first word that differs.
constexpr std::size_t free_text_length = 13;
constexpr std::string_view blanks = " \t\n\r\v\f";

// The words are views into text, so the caller's text must outlive the list.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;) {
        // No blank follows the last word, so npos is cut to the text's size; the next search then
        // starts at the end and stops the loop.
        const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
        words.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(blanks, end);
    }
    return words;
}

// The lists must differ, as loss_note has checked: with equal ones both iterators reach their ends
// and *r is not readable. "CQ K1ABC" read as "CQ" stops with r at its end: 'K1ABC' is lost.
std::string word_change(const std::vector<std::string_view>& sent,
                        const std::vector<std::string_view>& read) {
    const auto [s, r] = std::mismatch(sent.begin(), sent.end(), read.begin(), read.end());
    if (s == sent.end()) return quote_token(*r) + " is added";
    if (r == read.end()) return quote_token(*s) + " is lost";
    return quote_token(*s) + " arrives as " + quote_token(*r);
}

bool carried(char c) {
    return FREE_TEXT_ALPHABET.find(c) != std::string_view::npos;
}

// Every character the message cannot carry, each once, in the order they first appear.
std::string uncarried(std::string_view sent) {
    std::string odd;
    for (const char c : sent)
        if (!carried(c) && odd.find(c) == std::string::npos) odd += c;
    if (odd.empty()) return "";
    std::string named;
    for (std::size_t i = 0; i < odd.size(); ++i) {
        // Only the last of several gets " and ": three characters read 'a', 'b' and 'c'.
        if (i > 0) named += i + 1 == odd.size() ? " and " : ", ";
        named += quote_token(odd.substr(i, 1));
    }
    return named + (odd.size() == 1 ? " is not one of" : " are not among") +
           " the 42 characters a message can carry";
}

std::string reason(std::string_view sent, const std::array<int, 12>& packed,
                   const std::vector<std::string_view>& sent_words,
                   const std::vector<std::string_view>& read_words) {
    if (std::string odd = uncarried(sent); !odd.empty()) return odd;
    if (read_fields(packed).free_text() && sent.size() > free_text_length) {
        return "free text carries only its first 13 characters";
    }
    return word_change(sent_words, read_words);
}

}  // namespace

std::optional<std::string> loss_note(std::string_view sent, const std::array<int, 12>& packed,
                                     std::string_view read_back) {
    const auto sent_words = words_of(sent);
    const auto read_words = words_of(read_back);
    if (sent_words == read_words) return std::nullopt;
    return "the receiver reads \"" + printable(read_back) +
           "\": " + reason(sent, packed, sent_words, read_words);
}

std::optional<std::string> loss_note(const transmission& sent) {
    return loss_note(sent.text, sent.message, sent.sent_back.text);
}

}  // namespace jt65
