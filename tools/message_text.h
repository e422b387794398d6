// SPDX-License-Identifier: MIT
// A message typed as command-line words, made into the text that the packer receives.
#pragma once

#include <span>
#include <string>
#include <string_view>

// The packer's buffer holds 22 characters and a NUL.
inline constexpr std::size_t MESSAGE_LENGTH = 22;

// Collapses runs of white space inside each word to one blank, trims each word, drops words
// left empty and joins the rest with single blanks. Throws usage_error when nothing is left or
// the text exceeds MESSAGE_LENGTH (naming the word where it does). words[i] is argv[first + i].
std::string join_message_words(std::span<const std::string_view> words, int first);
