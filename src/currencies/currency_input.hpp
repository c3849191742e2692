// The create command's input record, read by keys or by position; `decimals`
// is a whole JSON number in the signed 64-bit range (the reader's i64 field).
#pragma once

#include "currencies/currency_records.hpp"
#include "lists/record_reader.hpp"

namespace oak {

inline constexpr auto kCurrencyInputShape =
    record_shape("CurrencyInput", field("code", &CurrencyInput::code), field("symbol", &CurrencyInput::symbol),
                 field("decimals", &CurrencyInput::decimals));

}  // namespace oak
