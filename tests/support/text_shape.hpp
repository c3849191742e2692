// Plain checks of a text's shape (ids, numbers, timestamps) for tests. They
// stand in for <regex>, which costs several seconds of compile time per use.
#pragma once

#include <algorithm>
#include <string_view>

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

}  // namespace oak::testing
