/*
 * Stamps leave requests on their way into the store and answers the four list queries over them.
 * The record kind hands `prepare_leave_request` to the shared record functions, which supply the
 * rest of create and update. The lists share one path: `own_requests_newest_first` reads and
 * sorts, then a caller filters or cuts the result, so both work on an array that is already in its
 * final order.
 */
#include "payroll/leave_requests.hpp"

#include "core/ids.hpp"
#include "core/clock.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "payroll/payroll_filters.hpp"
#include "record_life/reading_org.hpp"
#include "store/collection_names.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kDefaultLeaveLimit = 300;

// An update touches `updatedAt` alone, so `createdAt` and `submittedDate` are not renewed by an
// edit.
Status prepare_leave_request(const AppState&, const Caller&, RecordChange change, json::object& request) {
  if (change != RecordChange::created) {
    request["updatedAt"] = now_iso_string();
    return {};
  }
  request["createdAt"] = now_iso_string();
  request["updatedAt"] = now_iso_string();
  // Only absence counts: a `submittedDate` sent as null or as an empty text is present and stays
  // as sent.
  if (!request.contains("submittedDate")) request["submittedDate"] = now_iso_string();
  if (!request.contains("requestId")) request["requestId"] = new_random_id();
  return {};
}

Result<json::array> own_requests_newest_first(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array requests, list_records(app, caller, kLeaveRequestKind));
  sort_by_submitted_date_desc(requests);
  return requests;
}

}  // namespace

const RecordKind kLeaveRequestKind{
    .collection = kLeaveRequests,
    .word = "leave request",
    .patch_message = "Invalid update payload",
    .shape = CreateShape::payload_then_ids,
    .stamps = TimeStamps::by_kind,
    .existence = ExistenceCheck::first,
    .prepare = &prepare_leave_request,
};

Result<json::array> list_leave_requests_by_org(const AppState& app, const Caller& caller, std::string_view org_id) {
  // Checked before anything is read, so a request for another organisation fails without touching
  // the collection.
  OAK_TRY(check_reading_org(caller, org_id));
  return own_requests_newest_first(app, caller);
}

Result<json::array> list_leave_requests_by_status(const AppState& app, const Caller& caller, std::string_view org_id,
                                                  std::string_view status) {
  OAK_TRY(check_reading_org(caller, org_id));
  OAK_ASSIGN_OR_RETURN(json::array requests, own_requests_newest_first(app, caller));
  filter_by_status(requests, status);
  return requests;
}

Result<json::array> list_leave_requests_by_employee(const AppState& app, const Caller& caller,
                                                    std::string_view employee_id) {
  OAK_ASSIGN_OR_RETURN(json::array requests, own_requests_newest_first(app, caller));
  filter_by_employee_id(requests, employee_id);
  return requests;
}

// Only an absent limit becomes 300; a limit of 0 gives an empty list. With 301 requests and no
// limit, the last in the sorted order is left out.
Result<json::array> list_leave_requests_for_current_org(const AppState& app, const Caller& caller,
                                                        std::optional<std::uint64_t> limit) {
  OAK_ASSIGN_OR_RETURN(json::array requests, own_requests_newest_first(app, caller));
  keep_first(requests, limit.value_or(kDefaultLeaveLimit));
  return requests;
}

}  // namespace oak
