// The payroll records and the member list check the module "payroll"; the
// leave requests, though named "payroll_" too, check "hr". Every command
// answers the envelope.
#include "payroll/payroll_commands.hpp"

#include <vector>

#include "core/module_rows.hpp"
#include "payroll/hr_members.hpp"
#include "payroll/leave_requests.hpp"
#include "payroll/payroll_records.hpp"

namespace oak {

// Builds the table that ties each payroll and leave command name to its handler, its result type
// as text and its named parameters, and gives a view of it. The parameters stand in the order of
// the handler's arguments after `app` and `caller`, so reordering either side alone would swap
// values such as `orgId` and `payPeriod`. Creating and deleting a payroll record use handlers of
// their own, which wrap the write and its follow-ups in `change_together`; leave requests have no
// follow-ups and use the generic ones made from their record kind.
std::span<const CommandSpec> payroll_commands() {
  using namespace row;
  // Static because the caller receives a span, which owns nothing: a local vector would leave it
  // pointing at freed rows. The rows are built on the first call, and the language makes that
  // initialisation happen once even when several threads arrive together.
  static const std::vector<CommandSpec> kRows = rows_of(
      // payroll records
      module_rows("payroll",
          command<&create_payroll_record>("payroll_create_record_cmd", "StoredDocument", json_value("data")),
          command<&find_of<kPayrollRecordKind>>("payroll_get_record_cmd", "StoredDocument | null", text("recordId")),
          command<&update_of<kPayrollRecordKind>>("payroll_update_record_cmd", "StoredDocument | null",
                                                  text("recordId"), json_value("data")),
          command<&delete_payroll_record>("payroll_delete_record_cmd", "boolean", text("recordId")),
          command<&list_payroll_records_by_org>("payroll_get_records_by_org_cmd", "StoredDocument[]", text("orgId")),
          command<&list_payroll_records_by_period>("payroll_get_records_by_period_cmd", "StoredDocument[]",
                                                   text("orgId"), text("payPeriod")),
          command<&list_payroll_records_by_employee>("payroll_get_records_by_employee_cmd", "StoredDocument[]",
                                                     text("employeeId")),
          command<&list_payroll_records_for_current_org>("payroll_get_records_for_current_org_cmd",
                                                         "StoredDocument[]", optional_count("limit")),
          command<&list_hr_members>("payroll_get_org_members_for_hr_cmd", "HrMember[]")),
      // leave requests
      module_rows("hr",
          command<&create_of<kLeaveRequestKind>>("payroll_create_leave_request_cmd", "StoredDocument",
                                                 json_value("data")),
          command<&find_of<kLeaveRequestKind>>("payroll_get_leave_request_cmd", "StoredDocument | null",
                                               text("requestId")),
          command<&update_of<kLeaveRequestKind>>("payroll_update_leave_request_cmd", "StoredDocument | null",
                                                 text("requestId"), json_value("data")),
          command<&remove_of<kLeaveRequestKind>>("payroll_delete_leave_request_cmd", "boolean", text("requestId")),
          command<&list_leave_requests_by_org>("payroll_get_leave_requests_by_org_cmd", "StoredDocument[]",
                                               text("orgId")),
          command<&list_leave_requests_by_status>("payroll_get_leave_requests_by_status_cmd", "StoredDocument[]",
                                                  text("orgId"), text("status")),
          command<&list_leave_requests_by_employee>("payroll_get_leave_requests_by_employee_cmd", "StoredDocument[]",
                                                    text("employeeId")),
          command<&list_leave_requests_for_current_org>("payroll_get_leave_requests_for_current_org_cmd",
                                                        "StoredDocument[]", optional_count("limit"))));
  // The vector turns into a span without copying a row. It is const and not changed afterwards, so
  // the span stays valid for later use.
  return kRows;
}

}  // namespace oak
