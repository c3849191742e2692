#include "accounting/ledger_currency.hpp"

#include "money/conversion.hpp"

namespace oak {
namespace {

bool is_dollars(const RecordCurrency& currency) { return !currency.code || ascii_upper(*currency.code) == "USD"; }

}  // namespace

RecordCurrency record_currency_of(const json::object& record) {
  RecordCurrency currency;
  if (const json::value* code = record.if_contains("currency"); code != nullptr && code->is_string()) {
    currency.code = std::string(code->get_string());
  }
  if (const json::value* rate = record.if_contains("exchangeRateToUsd"); rate != nullptr && rate->is_number()) {
    currency.usd_rate = rate->to_number<double>();
  }
  return currency;
}

bool needs_rate_table(const RecordCurrency& currency) { return !is_dollars(currency) && !currency.usd_rate; }

LedgerAmount to_ledger(double amount, const RecordCurrency& currency, const RateTable& table) {
  if (is_dollars(currency)) return {amount, std::nullopt};
  const double rate = currency.usd_rate ? *currency.usd_rate : usd_rate_of(table, *currency.code);
  return {amount * rate, OriginalAmount{amount, *currency.code, rate}};
}

void put_original_amount(json::object& entry, const OriginalAmount& original) {
  entry["originalAmount"] = original.amount;
  entry["originalCurrency"] = original.currency;
  entry["exchangeRateToUsd"] = original.usd_rate;
}

}  // namespace oak
