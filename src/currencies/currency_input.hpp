// The create command's input record, read by keys or by position; `decimals`
// is a whole JSON number in the signed 64-bit range (the reader's i64 field).
#pragma once

#include "currencies/currency_records.hpp"
#include "lists/record_reader.hpp"

namespace oak {

inline const RecordShape<CurrencyInput, 3> kCurrencyInputShape{
    "CurrencyInput",
    {{{"code", FieldType::required_text, &CurrencyInput::code},
      {"symbol", FieldType::required_text, &CurrencyInput::symbol},
      {"decimals", FieldType::required_millis, &CurrencyInput::decimals}}}};

}  // namespace oak
