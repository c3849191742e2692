/*
 * Settles whether money may be stored and at which rate a record keeps it. school_rates gathers
 * the codes and the rate table into one SchoolRates, and a failed read travels inside it until a
 * check returns it. The record functions validate the currency text first, then run
 * check_money_rates, and only after that take a rate from the table, so this order has to hold. A
 * patch is handled by merging it into a copy of the stored record and running the update rule on
 * that.
 */
#include "money/rate_check.hpp"

#include <charconv>
#include <cmath>

#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "money/cents.hpp"
#include "money/conversion.hpp"
#include "money/money_amount.hpp"
#include "money/school_money.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

constexpr std::string_view kRateKey = "exchangeRateToUsd";

std::string unusable_rate_text(std::string_view code, std::string_view what, double rate) {
  return "No usable exchange rate for " + std::string(code) + ": " + std::string(what) + " " +
         unusable_rate_reason(rate) + "; set another rate for it before taking money in it";
}

bool is_dollars(std::string_view code) { return ascii_upper(code) == "USD"; }

Status check_table_code(const SchoolRates& school, std::string_view code) {
  if (usable_usd_rate(school.rates, code)) return {};
  return fail(no_usable_rate_text(ascii_upper(code), table_rate(school.rates, code)));
}

bool same_member(const json::object& one, const json::object& other, std::string_view key) {
  const json::value* a = one.if_contains(key);
  const json::value* b = other.if_contains(key);
  // At least one pointer is null here, so the comparison is true only when both members are
  // absent. A member holding JSON null still has a pointer and therefore differs from a missing
  // one.
  if (a == nullptr || b == nullptr) return a == b;
  const std::optional<double> x = number_value(a);
  const std::optional<double> y = number_value(b);
  if (x && y) return *x == *y;  // the same stored number, whatever its JSON kind
  return *a == *b;
}

// An amount changed when it moved by a cent or is no longer the same kind of value.
bool same_amount(const json::object& one, const json::object& other, std::string_view key) {
  const std::optional<double> x = number_member(one, key);
  const std::optional<double> y = number_member(other, key);
  // Cents are compared only once both amounts are known to fit. A missing, non-numeric or too
  // large amount falls through to the exact comparison of the two members.
  if (x && y && fits_in_cents(*x) && fits_in_cents(*y)) return to_cents(*x) == to_cents(*y);
  return same_member(one, other, key);
}

}  // namespace

std::string unusable_rate_reason(double rate) {
  // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
  // so the conversion cannot run out of room and its error code is not looked at.
  char buffer[32];  // the shortest text that reads back as the rate ("5e-324")
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, rate);
  // to_chars writes no terminating zero, so the text is bounded by the returned pointer.
  return std::string(buffer, written.ptr) + " converts amounts to 0 or beyond any figure";
}

bool is_currency_code(std::string_view text) {
  constexpr std::size_t kCodeLength = 3;
  if (text.size() != kCodeLength) return false;
  for (char c : text) {
    const char upper = ascii_upper(c);
    if (upper < 'A' || upper > 'Z') return false;
  }
  return true;
}

std::string not_a_currency_code_text(std::string_view field, const json::value& value) {
  return std::string(field) + " is not a currency code: " + to_compact_json(value);
}

// The two lookups tell "no currency" from "a currency of the wrong kind": a number passes the
// first and yields no text in the second, so it reaches the failure instead of being taken as
// dollars.
Result<std::optional<std::string_view>> record_currency_code(const json::object& record) {
  const json::value* currency = given_member(record, "currency");
  if (currency == nullptr) return std::optional<std::string_view>();
  const std::optional<std::string_view> code = text_member(record, "currency");
  if (code && is_currency_code(*code)) return code;
  return fail(not_a_currency_code_text("currency", *currency));
}

Status check_kept_currency(const json::object& record, std::string_view code, std::string_view kept_what) {
  OAK_ASSIGN_OR_RETURN(const std::optional<std::string_view> currency, record_currency_code(record));
  if (!currency || equals_ignoring_ascii_case(*currency, code)) return {};
  return fail("currency must be " + ascii_upper(code) + ", the currency " + std::string(kept_what) +
              " are kept in: " + to_compact_json(record.at("currency")));
}

SchoolRates school_rates(const AppState& app, std::string_view org_id) {
  SchoolRates school;
  Result<SchoolCurrencyCodes> codes = school_currency_codes(app, org_id);
  // After a failed read the codes stay empty and the table keeps its initial state. They mean
  // nothing until `read` has been tested, which is why check_money_rates does that first.
  if (!codes) {
    school.read = fail(std::move(codes).error());
    return school;
  }
  Result<RateTable> rates = read_school_rate_table(app, org_id);
  if (!rates) {
    school.read = fail(std::move(rates).error());
    return school;
  }
  school.currency = std::move(codes->own);
  school.reporting = std::move(codes->reporting);
  school.rates = std::move(rates).value();
  return school;
}

Result<RateTable> school_rate_table(const AppState& app, std::string_view org_id) {
  SchoolRates school = school_rates(app, org_id);
  OAK_TRY(school.read);
  // The explicit move is needed because a member of a local object is not moved implicitly on
  // return; without it the table would be copied.
  return std::move(school.rates);
}

std::string no_usable_rate_text(std::string_view code, std::optional<double> rate) {
  // A finite rate above 0 gets here only after a caller found it unusable, so the text blames the
  // rate's size. The code is printed as passed; check_table_code upper-cases it beforehand.
  if (rate && std::isfinite(*rate) && *rate > 0) return unusable_rate_text(code, "its rate", *rate);
  return "No usable exchange rate for " + std::string(code) + ": set a rate above 0 for it before taking money in it";
}

Status check_money_rates(const SchoolRates& school, std::optional<std::string_view> currency,
                         std::optional<double> own_usd_rate) {
  OAK_TRY(school.read);
  const std::string code = ascii_upper(currency.value_or("USD"));
  if (!is_dollars(code)) {
    // An own rate stands in for the table for the record's currency alone. A EUR record with a
    // usable own rate passes without a EUR entry in the table, unless EUR is also the school's own
    // or reporting currency, since the two checks below always ask the table.
    if (own_usd_rate) {
      if (!is_usable_rate(*own_usd_rate)) return fail(unusable_rate_text(code, "its exchangeRateToUsd", *own_usd_rate));
    } else {
      OAK_TRY(check_table_code(school, code));
    }
  }
  OAK_TRY(check_table_code(school, school.currency));
  return check_table_code(school, school.reporting);
}

Status check_school_money_rates(const SchoolRates& school) {
  return check_money_rates(school, school.currency, std::nullopt);
}

Status fix_new_record_rate(json::object& record, const SchoolRates& school) {
  OAK_ASSIGN_OR_RETURN(const std::optional<std::string_view> currency, record_currency_code(record));
  const std::optional<double> own = number_member(record, kRateKey);
  OAK_TRY(check_money_rates(school, currency, own));
  if (own || !currency || is_dollars(*currency)) return {};
  // The dereference relies on check_money_rates having found a table rate for this currency, so
  // the check must stay ahead of it.
  record[kRateKey] = *usable_usd_rate(school.rates, *currency);
  return {};
}

Status fix_updated_record_rate(json::object& record, const json::object& stored,
                               std::span<const std::string_view> money_keys, const SchoolRates& school) {
  // Dropping the rate counts as a new rate too: no number is found for it below, and the table's
  // rate is taken.
  const bool new_rate = !same_member(record, stored, kRateKey);
  bool changes_money = new_rate || !same_member(record, stored, "currency");
  for (std::string_view key : money_keys) changes_money = changes_money || !same_amount(record, stored, key);
  // A new status may post the record: its rate is checked as for new money,
  // the one it holds kept.
  const bool changes_status = !same_member(record, stored, "status");
  if (!changes_money && !changes_status) return {};
  OAK_ASSIGN_OR_RETURN(const std::optional<std::string_view> currency, record_currency_code(record));
  // The condition groups as (new_rate || !changes_money). Take a EUR record of 100 stored at 1.10
  // while the table now says 1.20: changing the amount to 120 leaves `own` empty and the record
  // takes 1.20, whereas changing only the status checks the held 1.10 and keeps it.
  const std::optional<double> own = new_rate || !changes_money ? number_member(record, kRateKey) : std::nullopt;
  OAK_TRY(check_money_rates(school, currency, own));
  if (own) return {};
  if (currency && !is_dollars(*currency)) {
    record[kRateKey] = *usable_usd_rate(school.rates, *currency);
  } else if (record.contains(kRateKey)) {
    record[kRateKey] = 1.0;  // back in dollars: no rate of an earlier currency stays
  }
  return {};
}

Status fix_patch_rate(json::object& patch, const json::object& stored, std::span<const std::string_view> money_keys,
                      const SchoolRates& school) {
  json::object record = stored;
  // Members are replaced whole at the top level. A null in the patch overwrites the stored value
  // and does not remove the member.
  for (const auto& [key, value] : patch) record[key] = value;
  OAK_TRY(fix_updated_record_rate(record, stored, money_keys, school));
  // A patch that is silent about the rate differs from a record that holds one, so it gains the
  // rate even when that is still the stored one, which writes the same value back.
  if (!same_member(record, patch, kRateKey) && record.contains(kRateKey)) patch[kRateKey] = record.at(kRateKey);
  return {};
}

}  // namespace oak
