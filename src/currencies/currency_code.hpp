// A currency's code: three letters A-Z once upper-cased, as a rate table keys
// it. A code is then always a member name the remote database takes, so a
// school's rates always reach its other devices. Pure.
#pragma once

#include <string_view>

namespace oak {

// Whether `code` (already upper-cased) is three letters A-Z.
bool is_three_letter_code(std::string_view code);

// Why a create refuses a code that is not blank and not three letters.
inline constexpr std::string_view kCodeNotThreeLetters = "Currency code must be three letters";

}  // namespace oak
