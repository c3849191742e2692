// The exchange-rate table: for each currency code, the units of that currency
// one US dollar buys. It is stored as `exchangeRates` {base, rates,
// lastUpdated} on the first currency record whose code is "USD" (the base
// record) of a currency list. The device's list is the records without an
// `orgId`; a school that has changed its currencies or rates has its own list,
// the records carrying its `orgId`, which no other school reads.
// Thread-safe; nothing is cached.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "store/collection_names.hpp"

namespace oak {


// Code to units per US dollar, ordered by the codes' bytes.
using RateTable = std::map<std::string, double>;

// {"USD": 1, "EUR": 0.92, "GBP": 0.79, "ZAR": 18.5}, in this order.
json::object default_exchange_rates();

// The stored table of `currencies` (a number of any kind as a double, any
// other value 0); the default rates when there is no usable table or it is
// empty.
RateTable rate_table_of(const json::array& currencies);

// The records of `org_id`'s currency list, in stored order: the school's own
// when it has any, else the device's.
json::array school_currency_records(const json::array& currencies, std::string_view org_id);

// rate_table_of the school's currency list (the default rates when it has
// none). Fails with the store's text when the collection cannot be read.
// Read by every figure that converts and by the rate check.
Result<RateTable> read_school_rate_table(const AppState& app, std::string_view org_id);


// The table as a JSON object in code order; a rate that is not finite is null.
json::object rate_table_to_json(const RateTable& table);

// The base record of `currencies`, or null.
json::object* find_base_currency(json::array& currencies);
const json::object* find_base_currency(const json::array& currencies);

// {base "USD", rates, lastUpdated `now`}: the stored form of a table.
json::object exchange_rates_value(json::object rates, std::string_view now);

// Sets the base record's `exchangeRates` and renews its `updatedAt`,
// appending a base record {USD, "$", 2} when none exists; gives a copy of the
// base record.
json::object put_exchange_rates(json::array& currencies, json::object exchange_rates, std::string_view now);

}  // namespace oak
