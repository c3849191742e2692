// The ledger is kept in one currency, US dollars (the rate table's base): an
// amount recorded in another currency is converted with the record's own
// rate before it is posted, and the entry keeps the original amount, its
// currency and the rate used. An amount no usable rate converts is not
// posted. Pure; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/exchange_rates.hpp"

namespace oak {

// The currency a record's amount is in, as the record holds it: no code is
// US dollars; no rate means the school's table decides.
struct RecordCurrency {
  std::optional<std::string> code;
  std::optional<double> usd_rate;
};

// The record's `currency` (text) and `exchangeRateToUsd` (number), read
// through any member reader (json/member_readers.hpp).
template <MemberReader Record>
RecordCurrency record_currency_of(const Record& record) {
  RecordCurrency currency;
  if (std::optional<std::string_view> code = record.text("currency")) currency.code = std::string(*code);
  currency.usd_rate = record.number("exchangeRateToUsd");
  return currency;
}
inline RecordCurrency record_currency_of(const json::object& record) { return record_currency_of(ValueMembers(record)); }

// An amount as the record holds it, kept on an entry posted in dollars.
struct OriginalAmount {
  double amount = 0;
  std::string currency;
  double usd_rate = 1;
};

struct LedgerAmount {
  double usd = 0;  // to the cent, as the entry posts it
  std::optional<OriginalAmount> original;  // none for an amount in dollars
};

// US dollars per one unit of the record's money, the rate its values post at:
// 1 for dollars (no code); its own rate when it carries one (none when that
// rate is not usable); else, when its latest entry (`last_posted`) is in the
// same currency, that entry's rate, so a later change of the table never
// revalues a record posted before records kept their rates; else the table's
// usable rate (money/conversion.hpp). None when no usable rate is found: such
// a record is not posted, never taken at par.
std::optional<double> ledger_rate(const RecordCurrency& currency, const RecordCurrency* last_posted,
                                  const RateTable& table);

// `amount` in US dollars at ledger_rate, rounded to the cent by the one rule
// (money/cents.hpp): the one figure the first entry, the true-up, the band and
// the backfill post a record at. None without a usable rate.
std::optional<LedgerAmount> to_ledger(double amount, const RecordCurrency& currency, const RateTable& table,
                                      const RecordCurrency* last_posted = nullptr);

// True when the record's amount needs a rate table to reach dollars.
bool needs_rate_table(const RecordCurrency& currency);

}  // namespace oak
