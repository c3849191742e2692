// The one rate check every command that stores money applies (the till,
// expenses, general invoices, payments, payroll, fee invoices, budgets): an
// amount is stored only when the school holds a usable rate for its currency,
// for the school's own currency and for the one it reports in, so every
// figure and the ledger can convert it and none counts it at par. A record in
// another currency than dollars keeps the rate it was stored at, so a later
// change of the rate table never revalues it. Reads the store; thread-safe.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "money/exchange_rates.hpp"

namespace oak {

// The codes a school's money meets and the table they convert with.
struct SchoolRates {
  std::string currency;   // the school's own (money/school_money.hpp)
  std::string reporting;  // the one its reports are in
  RateTable rates;
  // The store's text when the finance settings or the rates could not be
  // read: every check below then fails with it, so no money is stored
  // against defaults standing in for the school's own codes and rates.
  Status read;
};
SchoolRates school_rates(const AppState& app, std::string_view org_id);

// The table of school_rates, for the ledger's postings, its backfill and its
// band: the store's text when the school's finance settings or rates cannot
// be read, never the built-in rates in their place.
Result<RateTable> school_rate_table(const AppState& app, std::string_view org_id);

// Why a rate above 0 is not usable: "<rate> converts amounts to 0 or beyond
// any figure", the rate written as the shortest text that reads back as it.
std::string unusable_rate_reason(double rate);

// "No usable exchange rate for <code>: set a rate above 0 for it before taking
// money in it" for a rate that is missing, not above 0 or not finite; for one
// above 0 that still converts no amount (money/conversion.hpp, is_usable_rate)
// "No usable exchange rate for <code>: its rate <rate> converts amounts to 0
// or beyond any figure; set another rate for it before taking money in it".
std::string no_usable_rate_text(std::string_view code, std::optional<double> rate);

// A currency is named by its code: three letters A to Z, either case (codes
// compare upper-cased), so a code is a key every device and the remote server
// keep. "<field> is not a currency code: <value>", the value as compact JSON
// ("", "X.Y", 5, true).
bool is_currency_code(std::string_view text);
std::string not_a_currency_code_text(std::string_view field, const json::value& value);

// The `currency` a record names: none when it has none (absent or null: US
// dollars), else its code. Fails with not_a_currency_code_text("currency", ...)
// for any other value, so money in a number, a blank or an object is never
// stored or counted as dollars.
Result<std::optional<std::string_view>> record_currency_code(const json::object& record);

// For a record kept in the school's currency `code` (fee invoices in its
// own, budgets in the one it reports in): a `currency` it names must be that
// code, either case, so no amount is stored in one currency and counted in
// another. Fails with record_currency_code's text, or "currency must be
// <CODE>, the currency <kept_what> are kept in: <value>" (value as JSON).
Status check_kept_currency(const json::object& record, std::string_view code, std::string_view kept_what);

// Refuses money in `currency` (none: "USD") carrying `own_usd_rate` (US
// dollars per unit, when the record brings one) with the store's text when
// the school's codes or rates could not be read, and unless that currency, the
// school's own and its reporting currency all have usable rates (a usable
// own rate serves its record's currency). The first code without one is
// named, with no_usable_rate_text (an unusable own rate: "... its
// exchangeRateToUsd <rate> converts amounts to 0 or beyond any figure").
Status check_money_rates(const SchoolRates& school, std::optional<std::string_view> currency,
                         std::optional<double> own_usd_rate);

// check_money_rates for money kept in the school's own currency (fee
// invoices) or in the one it reports in (budgets): both need usable rates.
Status check_school_money_rates(const SchoolRates& school);

// Checks a record about to be created (record_currency_code, then
// check_money_rates of its `currency` and `exchangeRateToUsd`) and, when its
// money is in another currency than dollars and it brings no rate of its own,
// sets `exchangeRateToUsd` to the table's: the rate it posts and counts at
// from then on.
Status fix_new_record_rate(json::object& record, const SchoolRates& school);

// The same for an update, on the record as patched (`record`) against the
// record as it was stored: when its `currency`, its `exchangeRateToUsd` or one
// of `money_keys` changed (amounts by the cent), it is checked as a new
// record is, and unless it was given a rate of its own it takes the rate that
// converts its new values (the table's; 1 back in dollars when it held a
// rate). A change that leaves its money as it was (a page that sends the
// whole form again) keeps the rate it had, so the record is never revalued
// by it. A change of its `status` alone (a pending expense approved, a draft
// invoice sent) is checked too, with the rate it holds, for it may post.
Status fix_updated_record_rate(json::object& record, const json::object& stored,
                               std::span<const std::string_view> money_keys, const SchoolRates& school);

// fix_updated_record_rate for a patch about to be copied onto `stored`: the
// patch gains the record's new rate where it takes one.
Status fix_patch_rate(json::object& patch, const json::object& stored, std::span<const std::string_view> money_keys,
                      const SchoolRates& school);

}  // namespace oak
