// The currency lists (collection "currencies"): code, symbol and decimals per
// currency, the USD record being the base that carries the rate table
// (money/exchange_rates.hpp). The device's list (records without `orgId`) is
// what every school reads until it changes a currency or a rate; its first
// change gives it its own copy (records with its `orgId`, each under the `_id`
// every device derives from the school and the code, never a twin of a device
// record: sync/engine/school_currency_list.hpp), which it alone reads and
// changes from then on and which travels to the school's other devices whole.
// A school list split in two (two ids for one code) is merged by code before
// it changes. Ids
// compare as ids (text or {"$oid"}). Every change is one read-modify-write of the
// collection, the rate table included. Thread-safe. Failures are the store's
// texts unless named.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "store/collection_store.hpp"

namespace oak {

struct CurrencyInput {
  std::string code;
  std::string symbol;
  std::int64_t decimals = 0;
};

// The four default currencies USD (with the default rates), EUR, GBP and ZAR,
// two decimals each, all stamped `now`.
json::array default_currencies(std::string_view now);

// Runs `change` on the school's own list (a copy of the device's when it has
// none yet) in one read-modify-write of the collection; nothing is written
// when `change` fails or answers WriteBack::no. An empty `org_id` changes the
// device's list itself.
Status change_school_currencies(const AppState& app, std::string_view org_id,
                                const std::function<Result<WriteBack>(json::array& own)>& change);

// Seeds the device's default currencies into an empty collection; a
// collection with any record is left alone.
Status ensure_default_currencies(const AppState& app);

// The school's list in stored order, after seeding the device's defaults
// into a collection that holds no device record.
Result<json::array> read_seeded_currencies(const AppState& app, std::string_view org_id);

// The school's list ordered by code, after seeding an empty collection.
Result<json::array> list_currencies(const AppState& app, std::string_view org_id);

// The first record of the school's list whose `_id` text is `id`; null when
// none.
Result<json::value> get_currency(const AppState& app, std::string_view org_id, std::string_view id);

// The first record of the school's list whose code is `code` with its ASCII
// letters upper-cased (not trimmed); null when none.
Result<json::value> get_currency_by_code(const AppState& app, std::string_view org_id, std::string_view code);

// Appends the currency (code trimmed and upper-cased; in a school's list
// under the id derived from the school and the code); the table is written
// as it was, so the new code has no rate until one is set. Fails with "Currency code is required",
// "Currency code must be three letters" (currencies/currency_code.hpp) or
// "Currency code already exists", writing nothing.
Result<json::object> create_currency(const AppState& app, std::string_view org_id, const CurrencyInput& input);

// Copies the patch onto the record with `id`, except `_id`, `code`,
// `createdAt`, `exchangeRates` (rates change only through the rates update)
// and `orgId`, drops a `companyId` naming another school, and renews
// `updatedAt`. Null when no record has the id; "Invalid
// currency payload" when one does and the patch is not an object.
Result<json::value> update_currency(const AppState& app, std::string_view org_id, std::string_view id,
                                    const json::value& patch);

// Removes the records with `id` and, when no other record keeps the code, its
// rate. False when no record has the id. "Cannot delete base currency (USD)"
// for the base.
Result<bool> delete_currency(const AppState& app, std::string_view org_id, std::string_view id);

}  // namespace oak
