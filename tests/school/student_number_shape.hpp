// The shape every student number has: "ST", two year digits, a digit 1-9,
// three digits, then a capital letter other than I and O ("ST236487R").
#pragma once

#include <string_view>

#include "support/text_shape.hpp"

namespace oak::testing {

inline bool has_student_number_shape(std::string_view number) {
  if (!fits_pattern(number.substr(0, 8), "ST######") || number.size() != 9) return false;
  const char letter = number[8];
  return number[4] != '0' && letter >= 'A' && letter <= 'Z' && letter != 'I' && letter != 'O';
}

}  // namespace oak::testing
