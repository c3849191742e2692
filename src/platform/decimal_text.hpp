// Numbers written as text, as a stored figure may be ("12.5", "-inf"). Pure;
// thread-safe.
#pragma once

#include <optional>
#include <string_view>

namespace oak {

// The number a text reads as wholly: an optional sign, then digits with an
// optional point (a digit on at least one side) and an optional exponent
// ("+1.5e3", ".5", "5."), or "inf"/"infinity" in any ASCII case; a value
// beyond a double reads as infinity, one too small as zero. Nothing for
// anything else (blanks included).
std::optional<double> read_decimal_text(std::string_view text);

}  // namespace oak
