// Plain checks of a text's shape (ids, numbers, timestamps) for tests. They
// stand in for <regex>, which costs several seconds of compile time per use.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace oak::testing {

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }

// One or more of 0-9, nothing else.
inline bool all_digits(std::string_view text) { return !text.empty() && std::ranges::all_of(text, is_digit); }

// One or more of 0-9 and a-f, nothing else.
inline bool all_lower_hex(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); });
}

// Whether `text` has the shape of `pattern`, where '#' stands for one digit
// and every other character for itself ("####-##-##" fits "2024-01-31").
inline bool fits_pattern(std::string_view text, std::string_view pattern) {
  if (text.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (pattern[i] == '#' ? !is_digit(text[i]) : text[i] != pattern[i]) return false;
  }
  return true;
}

// A letter, digit or underscore: what a name in code is made of.
inline bool is_word_char(char c) {
  return is_digit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Each longest run of word characters in `text`, in order.
inline std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0; at < text.size();) {
    if (!is_word_char(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && is_word_char(text[at])) ++at;
    words.push_back(text.substr(start, at - start));
  }
  return words;
}

}  // namespace oak::testing
