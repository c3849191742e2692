// An organisation's finance settings (collection "finance_settings"): its
// default and reporting currencies, the account categories and the payment
// types of the cash office. One document per organisation is used, the
// first stored; until an update stores one, readers get the built-in
// defaults, which are never written by a read. A collection that cannot be
// read gives the store's text, never the defaults. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// {defaultCurrency "USD", accountCategories (cash, bank, other), paymentTypes
// (seven)}, every entry enabled; no reportingCurrency, orgId, _id or times.
json::object default_finance_settings();

// The organisation's stored settings as stored, else (none stored) the
// defaults with `orgId` appended. Fails with the store's text when the
// collection cannot be read.
Result<json::object> org_finance_settings(const AppState& app, std::string_view org_id);

// The lookup command's body: org_finance_settings of the organisation
// resolve_finance_org gives. Fails with "Cannot access another organization"
// or the store's text.
Result<json::object> get_finance_settings(const AppState& app, const Caller& caller,
                                          std::optional<std::string_view> org_id);

// Copies every key of `settings` over the stored document (over the defaults
// when none is stored) and renews `updatedAt`; `_id` and `createdAt` of a
// stored document never change. The school's own currency (`defaultCurrency`,
// money/school_money.hpp) changes only while it keeps no fee: "The school's
// currency cannot change from <A> to <B> while class fees or fee invoices are
// kept in it: their amounts would be read as <B>". Fails also with "Cannot
// access another organization", "Invalid finance settings", "Invalid finance
// settings row" or the store's text.
Result<bool> update_finance_settings(const AppState& app, const Caller& caller,
                                     std::optional<std::string_view> org_id, const json::value& settings);

}  // namespace oak
