// The payroll records and the member list check the module "payroll"; the
// leave requests, though named "payroll_" too, check "hr". Every command
// answers the envelope.
#include "payroll/payroll_commands.hpp"

#include <vector>

#include "core/command_row.hpp"
#include "payroll/hr_members.hpp"
#include "payroll/leave_requests.hpp"
#include "payroll/payroll_records.hpp"

namespace oak {

std::span<const CommandSpec> payroll_commands() {
  using namespace row;
  static const std::vector<CommandSpec> kRows = {
      // payroll records
      bind<&create_payroll_record>("payroll_create_record_cmd", module("payroll"), envelope("StoredDocument"), app,
                                   caller, json_value("data")),
      bind<&find_of<kPayrollRecordKind>>("payroll_get_record_cmd", module("payroll"), envelope("StoredDocument | null"), app,
                                caller, text("recordId")),
      bind<&update_of<kPayrollRecordKind>>("payroll_update_record_cmd", module("payroll"), envelope("StoredDocument | null"),
                                   app, caller, text("recordId"), json_value("data")),
      bind<&delete_payroll_record>("payroll_delete_record_cmd", module("payroll"), envelope("boolean"), app, caller,
                                   text("recordId")),
      bind<&list_payroll_records_by_org>("payroll_get_records_by_org_cmd", module("payroll"),
                                         envelope("StoredDocument[]"), app, caller, text("orgId")),
      bind<&list_payroll_records_by_period>("payroll_get_records_by_period_cmd", module("payroll"),
                                            envelope("StoredDocument[]"), app, caller, text("orgId"),
                                            text("payPeriod")),
      bind<&list_payroll_records_by_employee>("payroll_get_records_by_employee_cmd", module("payroll"),
                                              envelope("StoredDocument[]"), app, caller, text("employeeId")),
      bind<&list_payroll_records_for_current_org>("payroll_get_records_for_current_org_cmd", module("payroll"),
                                                  envelope("StoredDocument[]"), app, caller, optional_count("limit")),
      bind<&list_hr_members>("payroll_get_org_members_for_hr_cmd", module("payroll"), envelope("HrMember[]"), app,
                             caller),
      // leave requests
      bind<&create_of<kLeaveRequestKind>>("payroll_create_leave_request_cmd", module("hr"), envelope("StoredDocument"), app,
                                  caller, json_value("data")),
      bind<&find_of<kLeaveRequestKind>>("payroll_get_leave_request_cmd", module("hr"), envelope("StoredDocument | null"), app,
                               caller, text("requestId")),
      bind<&update_of<kLeaveRequestKind>>("payroll_update_leave_request_cmd", module("hr"), envelope("StoredDocument | null"),
                                  app, caller, text("requestId"), json_value("data")),
      bind<&remove_of<kLeaveRequestKind>>("payroll_delete_leave_request_cmd", module("hr"), envelope("boolean"), app, caller,
                                  text("requestId")),
      bind<&list_leave_requests_by_org>("payroll_get_leave_requests_by_org_cmd", module("hr"),
                                        envelope("StoredDocument[]"), app, caller, text("orgId")),
      bind<&list_leave_requests_by_status>("payroll_get_leave_requests_by_status_cmd", module("hr"),
                                           envelope("StoredDocument[]"), app, caller, text("orgId"), text("status")),
      bind<&list_leave_requests_by_employee>("payroll_get_leave_requests_by_employee_cmd", module("hr"),
                                             envelope("StoredDocument[]"), app, caller, text("employeeId")),
      bind<&list_leave_requests_for_current_org>("payroll_get_leave_requests_for_current_org_cmd", module("hr"),
                                                 envelope("StoredDocument[]"), app, caller, optional_count("limit")),
  };
  return kRows;
}

}  // namespace oak
