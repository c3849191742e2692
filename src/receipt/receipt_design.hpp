// What an organisation's printed receipts show: nineteen on/off switches kept
// as `receiptDesignSettings` on the organisation record, answered with a
// branding block derived afresh from the record on every read (never stored
// with the design). Pure functions; thread-safe.
#pragma once

#include <array>
#include <string_view>

#include "json/json.hpp"

namespace oak {

struct ReceiptFlag {
  std::string_view key;
  bool default_value;
};

// The switches in their stored order with their defaults: all on except
// showEmail and showAddress.
extern const std::array<ReceiptFlag, 19> kReceiptFlags;

// The nineteen flags in table order: the defaults, each replaced by the
// value's member of that name when `value` is an object (kept as given);
// other members are dropped.
json::object normalize_receipt_flags(const json::value& value);

// {companyName, logoUrl, tagline, phone, email, address, footerText} from the
// organisation record: trimmed texts, or the defaults ("Starling Oak",
// "/logo.png", the product's tagline, null, null, null, "Thank you!").
json::object default_receipt_branding(const json::value& org);

// {settings, branding} of the organisation record.
json::object receipt_design_settings(const json::value& org);

}  // namespace oak
