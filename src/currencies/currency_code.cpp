/*
 * Tests the length, then each character's range, so "usd", "US" and "US1" fail.
 */
#include "currencies/currency_code.hpp"

#include <algorithm>

namespace oak {

bool is_three_letter_code(std::string_view code) {
  constexpr std::size_t kCodeLetters = 3;
  return code.size() == kCodeLetters &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace oak
