// The ledger is kept in one currency, US dollars (the rate table's base): an
// amount recorded in another currency is converted with the record's own
// rate before it is posted, and the entry keeps the original amount, its
// currency and the rate used. Pure; thread-safe.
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
  double usd = 0;
  std::optional<OriginalAmount> original;  // none for an amount in dollars
};

// `amount` in US dollars: unchanged for US dollars (or no code), else times
// the record's own rate, else times the table's (usd_rate_of).
LedgerAmount to_ledger(double amount, const RecordCurrency& currency, const RateTable& table);

// True when the record's amount needs a rate table to reach dollars.
bool needs_rate_table(const RecordCurrency& currency);

}  // namespace oak
