// The audit log (`audit_logs`): one free-form entry per recorded action of an
// organisation. Reading and purging need the "audit" module; entries the
// system writes itself (the cash office's) are recorded for any signed-in
// caller. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/api_response.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "core/session_state.hpp"

namespace oak {

constexpr std::uint64_t kDefaultAuditListLimit = 100;

// Stores `data` (an object) for the caller's organisation with `orgId`,
// `timestamp`, a new `_id` and `createdAt` when missing; gives the stored
// entry. For the system's own entries: no module check here.
Result<json::object> record_audit_entry(const AppState& app, const Caller& caller, const json::value& data);

// The command bodies; each gives its answer or its own failure (Answer). `caller` has passed the
// "audit" module check.
Result<json::object> create_audit_log(const AppState& app, const Caller& caller, const json::value& data);
Answer get_audit_log(const AppState& app, const Caller& caller, std::string_view log_id);
Answer list_audit_logs_by_org(const AppState& app, const Caller& caller, std::string_view org_id,
                                   std::uint64_t limit);
Answer list_audit_logs_by_actor(const AppState& app, const Caller& caller, std::string_view actor_id,
                                     std::uint64_t limit);
Answer list_audit_logs_by_action(const AppState& app, const Caller& caller, std::string_view org_id,
                                      std::string_view action);
Answer list_audit_logs_by_resource(const AppState& app, const Caller& caller, std::string_view org_id,
                                        std::string_view resource, const std::optional<std::string>& resource_id);
// Both bounds inclusive, each a date-time as the purge reads it; a bound that
// does not read fails ("Invalid startDate", "Invalid endDate"). An entry
// whose timestamp does not read by the one rule of stored dates is left out.
Answer list_audit_logs_by_date_range(const AppState& app, const Caller& caller, std::string_view org_id,
                                          std::string_view start_iso, std::string_view end_iso);
// Removes the organisation's entries older than the bound; one whose
// timestamp does not read is kept.
Answer delete_old_audit_logs(const AppState& app, const Caller& caller, std::string_view before_iso);

}  // namespace oak
