#include "payroll/leave_requests.hpp"

#include "core/ids.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "payroll/own_records.hpp"
#include "payroll/payroll_filters.hpp"
#include "store_util/reading_org.hpp"
#include "store_util/org_documents.hpp"
#include "db/collection_names.hpp"

namespace oak {
namespace {

constexpr std::string_view kRequestNotFound = "Leave request not found";
constexpr std::uint64_t kDefaultLeaveLimit = 300;

Result<json::array> own_requests_newest_first(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array requests, list_org_documents(app, kLeaveRequests, caller.company_id));
  sort_by_submitted_date_desc(requests);
  return requests;
}

}  // namespace

Result<json::object> create_leave_request(const AppState& app, const Caller& caller, const json::value& payload) {
  if (!payload.is_object()) return fail("Invalid leave request payload");
  json::object request = payload.get_object();
  request["createdAt"] = now_iso_string();
  request["updatedAt"] = now_iso_string();
  if (!request.contains("submittedDate")) request["submittedDate"] = now_iso_string();
  if (!request.contains("requestId")) request["requestId"] = new_random_id();
  return insert_own_record(app, caller, kLeaveRequests, std::move(request));
}

json::value get_leave_request(const AppState& app, const Caller& caller, std::string_view request_id) {
  return find_own_record(app, caller, kLeaveRequests, request_id);
}

Result<json::value> update_leave_request(const AppState& app, const Caller& caller, std::string_view request_id,
                                         const json::value& patch) {
  return update_own_record(app, caller, kLeaveRequests, request_id, patch, kRequestNotFound);
}

Result<bool> delete_leave_request(const AppState& app, const Caller& caller, std::string_view request_id) {
  return delete_own_record(app, caller, kLeaveRequests, request_id, kRequestNotFound);
}

Result<json::array> list_leave_requests_by_org(const AppState& app, const Caller& caller, std::string_view org_id) {
  OAK_TRY(check_reading_org(caller, org_id));
  return own_requests_newest_first(app, caller);
}

Result<json::array> list_leave_requests_by_status(const AppState& app, const Caller& caller, std::string_view org_id,
                                                  std::string_view status) {
  OAK_TRY(check_reading_org(caller, org_id));
  OAK_ASSIGN_OR_RETURN(json::array requests, own_requests_newest_first(app, caller));
  keep_documents(requests, [&](const json::value& request) { return text_field_equals(request, "status", status); });
  return requests;
}

Result<json::array> list_leave_requests_by_employee(const AppState& app, const Caller& caller,
                                                    std::string_view employee_id) {
  OAK_ASSIGN_OR_RETURN(json::array requests, own_requests_newest_first(app, caller));
  filter_by_employee_id(requests, employee_id);
  return requests;
}

Result<json::array> list_leave_requests_for_current_org(const AppState& app, const Caller& caller,
                                                        std::optional<std::uint64_t> limit) {
  OAK_ASSIGN_OR_RETURN(json::array requests, own_requests_newest_first(app, caller));
  keep_first(requests, limit.value_or(kDefaultLeaveLimit));
  return requests;
}

}  // namespace oak
