// Staff leave requests ("leave_requests"): a plain record module, submitted
// "Pending" by the HR page and then patched to "Approved" or "Rejected".
// No computation, mirror or posting. Every operation works on the caller's
// organisation only. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// The payload's keys, then `createdAt`, `updatedAt`, `submittedDate` and
// `requestId` when absent, `orgId`, `_id`; `status` is not defaulted. Fails
// with "Invalid leave request payload" or the store's text.
Result<json::object> create_leave_request(const AppState& app, const Caller& caller, const json::value& payload);

// The request with `_id` `request_id`, or null.
json::value get_leave_request(const AppState& app, const Caller& caller, std::string_view request_id);

// Fails with "Leave request not found", "Invalid update payload" or the
// store's text.
Result<json::value> update_leave_request(const AppState& app, const Caller& caller, std::string_view request_id,
                                         const json::value& patch);

// Fails with "Leave request not found" or the store's text.
Result<bool> delete_leave_request(const AppState& app, const Caller& caller, std::string_view request_id);

// Every list is ordered by `submittedDate`, newest first (stable).
// Fails with "Cannot access another organization" for another `org_id`.
Result<json::array> list_leave_requests_by_org(const AppState& app, const Caller& caller, std::string_view org_id);
// `status` equal byte for byte ("pending" is not "Pending"; "all" is no wildcard).
Result<json::array> list_leave_requests_by_status(const AppState& app, const Caller& caller, std::string_view org_id,
                                                  std::string_view status);
Result<json::array> list_leave_requests_by_employee(const AppState& app, const Caller& caller,
                                                    std::string_view employee_id);
// Cut to the first `limit` (300 when absent).
Result<json::array> list_leave_requests_for_current_org(const AppState& app, const Caller& caller,
                                                        std::optional<std::uint64_t> limit);

}  // namespace oak
