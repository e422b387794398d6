// SPDX-License-Identifier: MIT
// A message typed as command-line words or as a line of input, made into the text that the
// packer receives.
#pragma once

#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "jt65/message/message.h"

// Text with runs of white space collapsed to one blank and none at either end, built a
// character at a time; beyond `kept` characters it only counts.
class collapsed_text {
  public:
    explicit collapsed_text(std::size_t kept = std::string::npos) : kept_(kept) {}
    void add(char c);
    const std::string& text() const { return text_; }
    std::size_t length() const { return length_; }

  private:
    std::size_t kept_;
    std::string text_;
    std::size_t length_ = 0;
    bool pending_blank_ = false;
};

// Collapses runs of white space inside each word to one blank, trims each word, drops words
// left empty and joins the rest with single blanks. Throws usage_error when nothing is left or
// the text exceeds MESSAGE_LENGTH (naming the word where it does), its message prefixed with
// the command that took the words. words[i] is argv[first + i].
std::string join_message_words(std::span<const std::string_view> words, int first,
                               std::string_view command = "encode");

// Reads one line of in as a message, at constant memory; nullopt at the end of input. Throws
// usage_error for a line with no message or one too long (the rest of it is consumed).
std::optional<std::string> read_message_line(std::istream& in);
