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
#include "record_life/record_life.hpp"

namespace oak {

// The record kind, bound by the command rows. A create stores the payload's
// keys, then `createdAt`, `updatedAt`, `submittedDate` and `requestId` when
// absent, `orgId`, `_id`; `status` is not defaulted. An update renews
// `updatedAt`. Texts: "Invalid leave request payload"; "Leave request not
// found" (before the patch is judged); "Invalid update payload"; the store's.
extern const RecordKind kLeaveRequestKind;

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
