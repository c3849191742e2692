#include "payroll/payroll_records.hpp"

#include "core/ids.hpp"
#include "db/collection_names.hpp"
#include "db/collection_store.hpp"
#include "lists/orderings.hpp"
#include "platform/text.hpp"
#include "payroll/hr_members.hpp"
#include "payroll/own_records.hpp"
#include "payroll/payroll_followups.hpp"
#include "payroll/payroll_filters.hpp"
#include "payroll/zw/zw_payroll.hpp"
#include "store_util/reading_org.hpp"
#include "store_util/org_documents.hpp"

namespace oak {
namespace {

constexpr std::string_view kRecordNotFound = "Payroll record not found";
constexpr std::uint64_t kDefaultLimit = 500;

Result<json::array> own_records(const AppState& app, const Caller& caller) {
  return list_org_documents(app, kPayrollRecords, caller.company_id);
}

// A record keeps the name of the member it pays, so the finance expense and
// the lists name a person even when the page sent only the member's id.
void name_the_employee(const AppState& app, const Caller& caller, json::object& record) {
  const json::value* name = record.if_contains("employeeName");
  if (name != nullptr && name->is_string() && !trim_unicode_whitespace(name->get_string()).empty()) return;
  const json::value* id = record.if_contains("employeeId");
  if (id == nullptr || !id->is_string()) return;
  Result<std::vector<HrMember>> members = list_hr_members(app, caller);
  if (!members) return;  // the record is stored all the same; its lists fall back to the id
  for (const HrMember& member : *members) {
    if (member.id == id->get_string() && !member.name.empty()) record["employeeName"] = member.name;
  }
}

}  // namespace

Result<json::object> create_payroll_record(const AppState& app, const Caller& caller, const json::value& payload) {
  if (!payload.is_object()) return fail("Invalid payroll payload");
  json::object record = compute_zw_payroll(payload.get_object());
  name_the_employee(app, caller, record);
  record["createdAt"] = now_iso_string();
  record["updatedAt"] = now_iso_string();
  if (!record.contains("recordId")) record["recordId"] = new_random_id();
  // The record, its expense and its accrual are committed together.
  json::object stored;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(stored, insert_own_record(app, caller, kPayrollRecords, std::move(record)));
    after_payroll_record_created(app, caller, stored);
    return {};
  }));
  return stored;
}

json::value get_payroll_record(const AppState& app, const Caller& caller, std::string_view record_id) {
  return find_own_record(app, caller, kPayrollRecords, record_id);
}

Result<json::value> update_payroll_record(const AppState& app, const Caller& caller, std::string_view record_id,
                                          const json::value& patch) {
  // The figures always follow the merged gross, so an edit never leaves a
  // stale net pay or employer cost behind.
  OAK_ASSIGN_OR_RETURN(json::value updated, update_own_record(app, caller, kPayrollRecords, record_id, patch,
                                                             kRecordNotFound, &compute_zw_payroll));
  if (updated.is_object()) after_payroll_record_updated(app, caller, updated.get_object());
  return updated;
}

Result<bool> delete_payroll_record(const AppState& app, const Caller& caller, std::string_view record_id) {
  return delete_own_record(app, caller, kPayrollRecords, record_id, kRecordNotFound);
}

Result<json::array> list_payroll_records_by_org(const AppState& app, const Caller& caller, std::string_view org_id) {
  OAK_TRY(check_reading_org(caller, org_id));
  OAK_ASSIGN_OR_RETURN(json::array records, own_records(app, caller));
  sort_by_pay_period_then_created_desc(records);
  return records;
}

Result<json::array> list_payroll_records_by_period(const AppState& app, const Caller& caller, std::string_view org_id,
                                                   std::string_view pay_period) {
  OAK_TRY(check_reading_org(caller, org_id));
  OAK_ASSIGN_OR_RETURN(json::array records, own_records(app, caller));
  filter_by_pay_period(records, pay_period);
  return records;
}

Result<json::array> list_payroll_records_by_employee(const AppState& app, const Caller& caller,
                                                     std::string_view employee_id) {
  OAK_ASSIGN_OR_RETURN(json::array records, own_records(app, caller));
  filter_by_employee_id(records, employee_id);
  sort_by_pay_period_desc(records);
  return records;
}

Result<json::array> list_payroll_records_for_current_org(const AppState& app, const Caller& caller,
                                                         std::optional<std::uint64_t> limit) {
  OAK_ASSIGN_OR_RETURN(json::array records, own_records(app, caller));
  sort_by_pay_period_then_created_desc(records);
  keep_first(records, limit.value_or(kDefaultLimit));
  return records;
}

}  // namespace oak
