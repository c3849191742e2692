/*
 * Reads and changes an organisation's stored accounting records through the org-document calls,
 * passing a failed read or write back to the caller. The settings and chart calls run
 * ensure_accounting_setup before they read, so that what it seeds can be found. The journal
 * listing goes without that step: it filters the entries down to posted ones, then sorts and cuts
 * them.
 */
#include "accounting/ledger_records.hpp"

#include "accounting/accounting_setup.hpp"
#include "accounting/journal_posting.hpp"
#include "core/clock.hpp"
#include "lists/orderings.hpp"
#include "org_documents/org_documents.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

bool is_posted(const json::value& entry) { return is_posted_entry(ValueMembers(entry)); }

}  // namespace

Result<json::value> get_accounting_settings(const AppState& app, std::string_view org_id) {
  ensure_accounting_setup(app, org_id);
  OAK_ASSIGN_OR_RETURN(json::array settings, list_org_documents(app, kAccountingSettings, org_id));
  if (!settings.empty()) return settings.front();
  return json::value(json::object{{"orgId", org_id}, {"basis", "hybrid"}, {"autoPostFromOps", true}});
}

Result<bool> update_accounting_settings(const AppState& app, std::string_view org_id, const json::value& patch) {
  ensure_accounting_setup(app, org_id);
  OAK_ASSIGN_OR_RETURN(json::array settings, list_org_documents(app, kAccountingSettings, org_id));
  std::string id;
  if (!settings.empty() && settings.front().is_object()) {
    const json::value* stored_id = settings.front().get_object().if_contains("_id");
    if (stored_id != nullptr && stored_id->is_string()) id = stored_id->get_string();
  }
  // Only the patched members are written over the stored record: a member
  // another writer changed since the read above keeps that writer's value.
  json::object changes;
  if (patch.is_object()) {
    for (const auto& member : patch.get_object()) {
      if (member.key() != "_id") changes[member.key()] = member.value();
    }
  }
  // Set after the patch is copied, so an orgId or updatedAt inside the patch is overwritten and
  // cannot move the record to another organisation.
  changes["orgId"] = org_id;
  changes["updatedAt"] = now_iso_string();
  OAK_TRY(update_org_document(app, kAccountingSettings, org_id, id, changes));
  return true;
}

Result<json::array> list_chart_of_accounts(const AppState& app, std::string_view org_id) {
  ensure_accounting_setup(app, org_id);
  OAK_ASSIGN_OR_RETURN(json::array chart, list_org_documents(app, kChartOfAccounts, org_id));
  sort_by_code_asc(chart);
  return chart;
}

Result<json::array> posted_journal_entries(const AppState& app, std::string_view org_id) {
  OAK_ASSIGN_OR_RETURN(json::array entries, list_org_documents(app, kJournalEntries, org_id));
  // Sharing the storage of entries lets the moves below hand values over; with a different storage
  // each one would be a deep copy.
  json::array posted(entries.storage());
  posted.reserve(entries.size());
  for (json::value& entry : entries) {
    if (is_posted(entry)) posted.push_back(std::move(entry));
  }
  return posted;
}

Result<json::array> list_journal_entries(const AppState& app, std::string_view org_id, std::uint64_t limit) {
  OAK_ASSIGN_OR_RETURN(json::array entries, posted_journal_entries(app, org_id));
  sort_by_posted_at_desc(entries);
  // Cut only after sorting, so the oldest go: 5 entries with limit 3 keep the newest 3. The cast
  // loses nothing, as limit is below size() here.
  if (entries.size() > limit) entries.resize(static_cast<std::size_t>(limit));
  return entries;
}

}  // namespace oak
