// The organisation's ledger settings and chart as the pages read and change
// them, and its journal listing. Each takes the organisation the caller may
// work on (see ledger_org.hpp). Thread-safe; failures are the store's texts.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

// Seeds, then gives the first settings record as stored, or {orgId, basis
// "hybrid", autoPostFromOps true} when there is none.
Result<json::value> get_accounting_settings(const AppState& app, std::string_view org_id);

// Seeds, then copies the members of `patch` (when it is an object; `_id`
// never) over the first settings record, with `orgId` forced to the
// organisation and a new `updatedAt`. Gives true. Fails with "Document not
// found" when there is no record to change.
Result<bool> update_accounting_settings(const AppState& app, std::string_view org_id, const json::value& patch);

// Seeds, then gives every chart record of the organisation by `code`.
Result<json::array> list_chart_of_accounts(const AppState& app, std::string_view org_id);

// The newest posted entries (by `postedAt`), at most `limit`. Does not seed.
Result<json::array> list_journal_entries(const AppState& app, std::string_view org_id, std::uint64_t limit);

// Whether a journal entry counts in the ledger: its `status` is "posted".
template <MemberReader Members>
bool is_posted_entry(const Members& entry) {
  return entry.is_object() && entry.text("status") == "posted";
}

// Every posted entry of the organisation, in stored order. Does not seed.
Result<json::array> posted_journal_entries(const AppState& app, std::string_view org_id);

}  // namespace oak
