#include "accounting/ledger_currency.hpp"

#include "money/conversion.hpp"
#include "platform/text.hpp"

namespace oak {
namespace {

bool is_dollars(const RecordCurrency& currency) { return !currency.code || ascii_upper(*currency.code) == "USD"; }

}  // namespace

bool needs_rate_table(const RecordCurrency& currency) { return !is_dollars(currency) && !currency.usd_rate; }

LedgerAmount to_ledger(double amount, const RecordCurrency& currency, const RateTable& table) {
  if (is_dollars(currency)) return {amount, std::nullopt};
  const double rate = currency.usd_rate ? *currency.usd_rate : usd_rate_of(table, *currency.code);
  return {amount * rate, OriginalAmount{amount, *currency.code, rate}};
}

}  // namespace oak
