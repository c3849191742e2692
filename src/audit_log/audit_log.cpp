/*
 * Records, lists and purges audit entries. A listing loads the organisation's whole set through
 * organisation_entries and filters it in memory; a command that takes an organisation id refuses
 * any but the caller's before it reads. Only the listings by organisation and by actor are sorted
 * and cut to a limit; the others answer their matches in the order they were loaded. The purge
 * works on the stored array itself, inside modify_collection.
 */
#include "audit_log/audit_log.hpp"

#include <algorithm>

#include "store/collection_store.hpp"
#include "core/api_response.hpp"
#include "lists/filters.hpp"
#include "lists/iso_time.hpp"
#include "lists/orderings.hpp"
#include "core/clock.hpp"
#include "core/school_membership.hpp"
#include "org_documents/org_documents.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr const char* kOtherOrganisation = "Cannot access another organization";

// The organisation's entries; an unreadable collection lists as empty.
json::array organisation_entries(const AppState& app, std::string_view org_id) {
  auto entries = list_org_documents(app, kAuditLogs, org_id);
  return entries ? std::move(*entries) : json::array{};
}

// Sorting has to come before the cut, since the cut keeps the front of the array: 250 entries with
// a limit of 100 leave the 100 newest. A limit of 0 leaves none.
json::array newest_first(json::array entries, std::uint64_t limit) {
  sort_by_timestamp_desc(entries);
  if (entries.size() > limit) entries.resize(static_cast<std::size_t>(limit));
  return entries;
}

}  // namespace

// Works on a copy of the payload. orgId and timestamp replace any the payload brought, so an entry
// cannot claim another organisation or time, and its _id is dropped so that it gets a new one.
Result<json::object> record_audit_entry(const AppState& app, const Caller& caller, const json::value& data) {
  if (!data.is_object()) return fail("Invalid audit log payload");
  json::object entry = data.get_object();
  entry.stable_erase("_id");
  entry.insert_or_assign("orgId", caller.company_id);
  entry.insert_or_assign("timestamp", now_iso_string());
  return insert_org_document(app, kAuditLogs, caller.company_id, std::move(entry));
}

Result<json::object> create_audit_log(const AppState& app, const Caller& caller, const json::value& data) {
  return record_audit_entry(app, caller, data);
}

Answer get_audit_log(const AppState& app, const Caller& caller, std::string_view log_id) {
  // A failed look-up and an entry of another organisation both answer null, so the caller cannot
  // tell them apart.
  auto entry = get_org_document(app, kAuditLogs, caller.company_id, log_id);
  if (!entry || !belongs_to_org(*entry, caller.company_id)) return answered(nullptr);
  return answered(std::move(*entry));
}

Answer list_audit_logs_by_org(const AppState& app, const Caller& caller, std::string_view org_id,
                                   std::uint64_t limit) {
  if (org_id != caller.company_id) return refused(kOtherOrganisation);
  return answered(newest_first(organisation_entries(app, org_id), limit));
}

Answer list_audit_logs_by_actor(const AppState& app, const Caller& caller, std::string_view actor_id,
                                     std::uint64_t limit) {
  json::array matching;
  for (json::value& entry : organisation_entries(app, caller.company_id)) {
    if (id_member(entry, "actorId") == actor_id) matching.push_back(std::move(entry));
  }
  return answered(newest_first(std::move(matching), limit));
}

Answer list_audit_logs_by_action(const AppState& app, const Caller& caller, std::string_view org_id,
                                      std::string_view action) {
  if (org_id != caller.company_id) return refused(kOtherOrganisation);
  json::array matching;
  for (json::value& entry : organisation_entries(app, org_id)) {
    const json::value* value = member_of(entry, "action");
    if (value && value->is_string() && value->get_string() == action) matching.push_back(std::move(entry));
  }
  return answered(std::move(matching));
}

Answer list_audit_logs_by_resource(const AppState& app, const Caller& caller, std::string_view org_id,
                                        std::string_view resource, const std::optional<std::string>& resource_id) {
  if (org_id != caller.company_id) return refused(kOtherOrganisation);
  json::array matching;
  for (json::value& entry : organisation_entries(app, org_id)) {
    const json::value* value = member_of(entry, "resource");
    if (!value || !value->is_string() || value->get_string() != resource) continue;
    // The id narrows the match only when one was given; an empty text counts as given and is
    // compared like any other.
    if (resource_id && id_member(entry, "resourceId") != *resource_id) continue;
    matching.push_back(std::move(entry));
  }
  return answered(std::move(matching));
}

Answer list_audit_logs_by_date_range(const AppState& app, const Caller& caller, std::string_view org_id,
                                          std::string_view start_iso, std::string_view end_iso) {
  if (org_id != caller.company_id) return refused(kOtherOrganisation);
  // Each bound is read as the purge reads its date: one it cannot read is
  // refused, never taken as no bound.
  const auto start = iso_string_to_millis(start_iso);
  if (!start) return refused("Invalid startDate");
  const auto end = iso_string_to_millis(end_iso);
  if (!end) return refused("Invalid endDate");
  json::array matching;
  for (json::value& entry : organisation_entries(app, org_id)) {
    // An entry whose time does not read is in no range.
    const auto time = audit_entry_time(entry);
    // Both ends count, in milliseconds: with bounds 1000 and 2000 an entry at 2000 is kept and one
    // at 2001 is not. A start after the end matches nothing and is not refused.
    if (time && *time >= *start && *time <= *end) matching.push_back(std::move(entry));
  }
  return answered(std::move(matching));
}

Answer delete_old_audit_logs(const AppState& app, const Caller& caller, std::string_view before_iso) {
  const auto cut_off = iso_string_to_millis(before_iso);
  if (!cut_off) return refused("Invalid beforeDate");
  std::int64_t removed = 0;
  // The count is taken inside the callback, where the array's size before and after the removal is
  // known: 10 entries cut to 7 give 3. It is answered only when the whole change succeeded;
  // otherwise the answer is a refusal with the store's error.
  Status purged = modify_collection(app.db_dir(), kAuditLogs, [&](json::array& entries) -> Result<WriteBack> {
    const auto before = entries.size();
    remove_audit_logs_before(entries, caller.company_id, *cut_off);
    removed = static_cast<std::int64_t>(before - entries.size());
    return WriteBack::yes;
  });
  if (!purged) return refused(purged.error());
  return answered(removed);
}

}  // namespace oak
