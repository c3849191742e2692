// Reading the cash office's transactions (collection "cashier_transactions")
// for the finance reports, the payment sweep and the cash-office lists. Only
// the organisation's own documents are ever given: a document without an
// organisation belongs to nobody, so it is never listed to, counted for or
// mirrored into a school. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// The organisation's transactions in stored order; no access check, no
// filter. Fails with the store's text.
Result<json::array> load_org_cashier_transactions(const AppState& app, std::string_view org_id);

// The cash-office lists' body: the organisation resolve_finance_org gives,
// kept by cashier and creation time (a bare date is the whole UTC day),
// newest first, cut to `limit`. Fails with "Cannot access another
// organization" or the store's text.
Result<json::array> list_cashier_transactions(const AppState& app, const Caller& caller,
                                              std::optional<std::string_view> org_id,
                                              std::optional<std::string_view> cashier_id,
                                              std::optional<std::string_view> start_date,
                                              std::optional<std::string_view> end_date,
                                              std::optional<std::uint64_t> limit);

}  // namespace oak
