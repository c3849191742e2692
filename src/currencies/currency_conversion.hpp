// The rate commands' bodies, each on the caller's school's currency list: the
// stored table as the pages read it, its replacement (the school's own from
// then on), and conversion between two codes. Thread-safe; each change is
// one read-modify-write of "currencies".
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

// {rates, lastUpdated} as stored on the base record (the default rates and
// null when missing), after seeding an empty collection. Fails with the
// store's text.
Result<json::object> get_usd_exchange_rates(const AppState& app, std::string_view org_id);

// Replaces the table with `rates` (an object of code to number; keys
// upper-cased, a later key equal after upper-casing replacing the earlier in
// its place) plus USD 1. Stores nothing and fails with "Exchange rates must
// be an object of currency codes to numbers", "Exchange rate currency is not
// a currency code: <key>" (a blank key or one that is not three letters, as
// JSON), "Exchange rate for <code> must be a number above 0" or "Exchange
// rate for <code> is not usable: <rate> converts amounts to 0 or beyond any
// figure". The table is always per US dollar: a `base` other than USD, once
// trimmed and upper-cased, fails with "Base currency must be USD". Gives the
// base record as stored. Fails also with the store's text.
Result<json::object> update_exchange_rates(const AppState& app, std::string_view org_id, const json::value& rates,
                                           std::optional<std::string_view> base);

// `amount` from one code to another through the stored table (codes
// upper-cased, not trimmed; no rounding): {amount, from, to}. Fails with
// "Exchange rates not available", "Currency not found in rate table" (a code
// without a positive rate), the amount check's text (money/money_amount.hpp)
// for an amount or a result that does not fit, or the store's text.
Result<json::object> convert_currency(const AppState& app, std::string_view org_id, double amount,
                                      std::string_view from_code, std::string_view to_code);

}  // namespace oak
