// The currency a school keeps its fee invoices and school figures in, and the
// rates it converts with. A cash-office payment in another currency is
// converted with its own rate before it meets a figure in this one. Reads the
// store: a school that never saved finance settings or rates gets US dollars
// and the default rates; one whose settings or rates cannot be read gets the
// store's text, never the defaults in their place. Thread-safe. The record rules run on any member reader
// (json/member_readers.hpp), as the payment rules that call them do.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app_state.hpp"
#include "store/collection_names.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/conversion.hpp"

namespace oak {

// The school's two codes, from one read of its first finance settings
// document: its own currency, the `defaultCurrency` when it is a non-empty
// text, else "USD"; and the one its reports are in, the `reportingCurrency`
// when present, else the `defaultCurrency`, "USD" when the value found is not
// a text or there is none. Fails with the store's text when the settings
// cannot be read.
struct SchoolCurrencyCodes {
  std::string own;
  std::string reporting;
};
Result<SchoolCurrencyCodes> school_currency_codes(const AppState& app, std::string_view org_id);
// The same codes of finance settings already read.
SchoolCurrencyCodes currency_codes_in(const json::object& settings);

// Each code alone; the same failures.
Result<std::string> school_currency(const AppState& app, std::string_view org_id);
Result<std::string> school_reporting_currency(const AppState& app, std::string_view org_id);

// school_currency with the school's rate table (read_school_rate_table); the
// store's text when either cannot be read.
Result<ReportingCurrency> school_money(const AppState& app, std::string_view org_id);

// US dollars at the default rates: what a school that never saved finance
// settings or rates reports in.
const ReportingCurrency& us_dollars_at_default_rates();

// `amount` of `record` (a cash-office transaction, an expense) from the
// record's own `currency` (none: "USD") at its own `exchangeRateToUsd` (when a
// number) into `target`'s currency (convert_to_reporting_currency). None when
// no usable rate converts it: a figure leaves such a record out and counts it
// (money/converted_sum.hpp), never taking it at par.
template <MemberReader Record>
std::optional<double> record_money_in(const Record& record, double amount, const ReportingCurrency& target);

// The payment's magnitude in the school's currency: its stored
// `amountInSchoolCurrency` when the transaction carries one for that very
// currency, else record_money_in of its `amount`.
template <MemberReader Transaction>
std::optional<double> payment_magnitude_in(const Transaction& transaction, const ReportingCurrency& school);

// The same rules on a value.
inline std::optional<double> record_money_in(const json::object& record, double amount,
                                             const ReportingCurrency& target) {
  return record_money_in(ValueMembers(record), amount, target);
}
inline std::optional<double> payment_magnitude_in(const json::object& transaction, const ReportingCurrency& school) {
  return payment_magnitude_in(ValueMembers(transaction), school);
}

}  // namespace oak
