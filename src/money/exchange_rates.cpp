/*
 * Picks the currency list that applies to a school, finds the USD record in it and turns the rates
 * stored there into a lookup table. read_school_rate_table runs that path from the collection to
 * the table, while exchange_rates_value and put_exchange_rates build and place the stored form
 * that rate_table_of later reads. Both directions locate the record through find_base_currency, so
 * they agree on which one holds the rates.
 */
#include "money/exchange_rates.hpp"

#include <cmath>

#include "store/collection_store.hpp"
#include "core/ids.hpp"
#include "json/json_members.hpp"

namespace oak {
namespace {

// The 0 lies outside the range is_usable_rate accepts, so a malformed rate blocks conversion
// instead of producing a figure.
double rate_number(const json::value& value) { return number_value(&value).value_or(0); }

}  // namespace

json::object default_exchange_rates() {
  json::object rates;
  rates["USD"] = 1;
  rates["EUR"] = 0.92;
  rates["GBP"] = 0.79;
  rates["ZAR"] = 18.5;
  return rates;
}

RateTable rate_table_of(const json::array& currencies) {
  RateTable table;
  const json::object* base = find_base_currency(currencies);
  const json::value* stored = base != nullptr ? base->if_contains("exchangeRates") : nullptr;
  const json::value* rates = stored != nullptr && stored->is_object() ? stored->get_object().if_contains("rates") : nullptr;
  if (rates != nullptr && rates->is_object()) {
    for (const auto& [code, value] : rates->get_object()) table[std::string(code)] = rate_number(value);
  }
  // Only an empty table brings in the defaults, and they are never merged in: stored rates of
  // {"EUR": "x"} give EUR 0 and no other code.
  if (table.empty()) {
    for (const auto& [code, value] : default_exchange_rates()) table[std::string(code)] = rate_number(value);
  }
  return table;
}

json::array school_currency_records(const json::array& currencies, std::string_view org_id) {
  json::array own;
  json::array device;
  for (const json::value& record : currencies) {
    const json::value* org = record.is_object() ? record.get_object().if_contains("orgId") : nullptr;
    // An orgId that is present but null or another school's puts the record in neither list; a
    // missing one makes it a device record.
    if (org == nullptr) {
      device.push_back(record);
    } else if (org->is_string() && org->get_string() == org_id) {
      own.push_back(record);
    }
  }
  // A single record of the school's own hides the whole device list, even if that record is not
  // the USD one.
  return own.empty() ? device : own;
}

Result<RateTable> read_school_rate_table(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(const json::array currencies, load_collection(app.db_dir(), kCurrencies));
  return rate_table_of(school_currency_records(currencies, org_id));
}

json::object rate_table_to_json(const RateTable& table) {
  json::object rates(table.size());
  for (const auto& [code, rate] : table) {
    // JSON has no form for infinity or NaN.
    rates[code] = std::isfinite(rate) ? json::value(rate) : json::value(nullptr);
  }
  return rates;
}

const json::object* find_base_currency(const json::array& currencies) {
  for (const auto& value : currencies) {
    const json::object* record = value.if_object();
    if (record == nullptr) continue;
    const json::value* code = record->if_contains("code");
    if (code != nullptr && code->is_string() && code->get_string() == "USD") return record;
  }
  return nullptr;
}

json::object* find_base_currency(json::array& currencies) {
  // The cast to const selects the other overload; without it this function would call itself
  // forever. Removing const from the result is valid because the caller's array is mutable.
  return const_cast<json::object*>(find_base_currency(static_cast<const json::array&>(currencies)));
}

json::object exchange_rates_value(json::object rates, std::string_view now) {
  json::object value;
  value["base"] = "USD";
  value["rates"] = std::move(rates);
  value["lastUpdated"] = now;
  return value;
}

// Changes only the array passed in; writing it to the store is left to the caller.
json::object put_exchange_rates(json::array& currencies, json::object exchange_rates, std::string_view now) {
  if (json::object* base = find_base_currency(currencies)) {
    (*base)["exchangeRates"] = std::move(exchange_rates);
    (*base)["updatedAt"] = now;
    return *base;
  }
  json::object base;
  base["_id"] = new_random_id();
  base["code"] = "USD";
  base["symbol"] = "$";
  base["decimals"] = 2;
  base["exchangeRates"] = std::move(exchange_rates);
  base["createdAt"] = now;
  base["updatedAt"] = now;
  // Appends a copy, so base is still whole when it is returned.
  currencies.emplace_back(base);
  return base;
}


}  // namespace oak
