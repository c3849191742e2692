// The installation's currency list (collection "currencies", shared by every
// organisation, no `orgId`): code, symbol and decimals per currency, the USD
// record being the base that carries the rate table (exchange_rates.hpp).
// Every change is one read-modify-write of the collection, the rate table
// included. Thread-safe. Failures are the store's texts unless named.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

struct CurrencyInput {
  std::string code;
  std::string symbol;
  std::int64_t decimals = 0;
};

// The four default currencies USD (with the default rates), EUR, GBP and ZAR,
// two decimals each, all stamped `now`.
json::array default_currencies(std::string_view now);

// Seeds the default currencies into an empty collection; a collection with
// any record is left alone.
Status ensure_default_currencies(const AppState& app);

// Every record in stored order, after seeding an empty collection.
Result<json::array> read_seeded_currencies(const AppState& app);

// Every record, ordered by code, after seeding an empty collection.
Result<json::array> list_currencies(const AppState& app);

// The first record whose `_id` text is `id`; null when none.
Result<json::value> get_currency(const AppState& app, std::string_view id);

// The first record whose code is `code` with its ASCII letters upper-cased
// (not trimmed); null when none.
Result<json::value> get_currency_by_code(const AppState& app, std::string_view code);

// Appends the currency (code trimmed and upper-cased) and gives it rate 1 in
// the table when the table lacks it. Fails with "Currency code is required"
// or "Currency code already exists", writing nothing.
Result<json::object> create_currency(const AppState& app, const CurrencyInput& input);

// Copies the patch onto the record with `id`, except `_id`, `code`,
// `createdAt` and `exchangeRates` (rates change only through the rates
// update), and renews `updatedAt`. Null when no record has the id; "Invalid
// currency payload" when one does and the patch is not an object.
Result<json::value> update_currency(const AppState& app, std::string_view id, const json::value& patch);

// Removes the records with `id` and, when no other record keeps the code, its
// rate. False when no record has the id. "Cannot delete base currency (USD)"
// for the base.
Result<bool> delete_currency(const AppState& app, std::string_view id);

}  // namespace oak
