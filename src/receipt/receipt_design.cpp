/*
 * Builds the receipt design of an organisation record from two independent parts: switches read
 * from its saved settings and a branding block worked out from its other members.
 * receipt_design_settings joins the two for both reading and saving, and each part copes with a
 * record or a nested object that is missing or of another type by falling back to defaults. No
 * state is shared beyond the constant switch table, which fixes both the accepted keys and their
 * output order.
 */
#include "receipt/receipt_design.hpp"

#include <optional>
#include <string>

#include "platform/text.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

constexpr std::string_view kDefaultTagline = "Every lesson counts";

// A branding line: the record's text trimmed, else the fallback, else null.
json::value branding_text(const json::object* record, std::string_view key, std::optional<std::string_view> fallback) {
  if (record != nullptr) {
    if (std::optional<std::string_view> text = non_blank_text_member(*record, key)) return json::value(*text);
  }
  // An absent fallback gives JSON null, so a line without a default still has its key in the
  // answer.
  return fallback ? json::value(*fallback) : json::value(nullptr);
}

}  // namespace

const std::array<ReceiptFlag, 19> kReceiptFlags = {{
    {"showLogo", true},          {"showCompanyName", true},      {"showTagline", true},
    {"showPhone", true},         {"showEmail", false},           {"showAddress", false},
    {"showTable", true},         {"showReceiptId", true},        {"showDate", true},
    {"showSubtotal", true},      {"showTax", true},              {"showPaidAmount", true},
    {"showChange", true},        {"showPaymentReference", true}, {"showPaynowNumber", true},
    {"showCardReference", true}, {"showPaymentMethod", true},    {"showQrCode", true},
    {"showFooterMessage", true},
}};

json::object normalize_receipt_flags(const json::value& value) {
  const json::object* given = value.if_object();
  json::object flags(kReceiptFlags.size());
  for (const ReceiptFlag& flag : kReceiptFlags) {
    const json::value* stored = given != nullptr ? given->if_contains(flag.key) : nullptr;
    // Takes the stored value whatever its type: {"showTax": false, "showQrCode": null, "extra": 1}
    // gives showTax false, showQrCode null, no extra, and the table's default for the other
    // seventeen.
    flags[flag.key] = stored != nullptr ? *stored : json::value(flag.default_value);
  }
  return flags;
}

json::object default_receipt_branding(const json::value& org) {
  const json::object* record = org.if_object();
  const json::value* settings_value = record != nullptr ? record->if_contains("orgSettings") : nullptr;
  // Tagline, phone and footer come from this nested object, the other lines from the record
  // itself. If it is missing or not an object, only those three fall back.
  const json::object* settings = settings_value != nullptr ? settings_value->if_object() : nullptr;
  json::object branding;
  branding["companyName"] = branding_text(record, "name", "Starling Oak");
  branding["logoUrl"] = branding_text(record, "logoUrl", "/logo.png");
  branding["tagline"] = branding_text(settings, "tagline", kDefaultTagline);
  branding["phone"] = branding_text(settings, "phone", std::nullopt);
  branding["email"] = branding_text(record, "email", std::nullopt);
  branding["address"] = branding_text(record, "address", std::nullopt);
  branding["footerText"] = branding_text(settings, "receiptFooter", "Thank you!");
  return branding;
}

json::object receipt_design_settings(const json::value& org) {
  const json::object* record = org.if_object();
  const json::value* stored = record != nullptr ? record->if_contains("receiptDesignSettings") : nullptr;
  json::object design;
  design["settings"] = normalize_receipt_flags(stored != nullptr ? *stored : json::value(json::object()));
  design["branding"] = default_receipt_branding(org);
  return design;
}

}  // namespace oak
