#include "payroll/payroll_records.hpp"

#include <array>

#include "core/ids.hpp"
#include "core/clock.hpp"
#include "json/json_members.hpp"
#include "store/collection_names.hpp"
#include "store/collection_store.hpp"
#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "money/money_amount.hpp"
#include "money/rate_check.hpp"
#include "payroll/hr_members.hpp"
#include "platform/text.hpp"
#include "payroll/payroll_followups.hpp"
#include "payroll/payroll_filters.hpp"
#include "payroll/zw/zw_payroll.hpp"
#include "record_life/reading_org.hpp"

namespace oak {
namespace {

constexpr std::uint64_t kDefaultLimit = 500;
// The pay a record is given; the computed figures follow from them.
constexpr std::array<std::string_view, 4> kPayrollMoneyKeys = {"gross", "net", "netPay", "amount"};

// A record keeps the name of the member it pays, so the finance expense and
// the lists name a person even when the page sent only the member's id.
void name_the_employee(const AppState& app, const Caller& caller, json::object& record) {
  const json::value* name = record.if_contains("employeeName");
  if (name != nullptr && name->is_string() && !trim_unicode_whitespace(name->get_string()).empty()) return;
  const std::optional<std::string_view> id = text_member(record, "employeeId");
  if (!id) return;
  const std::string employee(*id);  // the record's members move as the name is added
  Result<std::vector<HrMember>> members = list_hr_members(app, caller);
  if (!members) return;  // the record is stored all the same; its lists fall back to the id
  for (const HrMember& member : *members) {
    if (member.id == employee && !member.name.empty()) record["employeeName"] = member.name;
  }
}

// A record that names an employee names a member of the school, so no
// expense is posted for someone outside its staff: "Employee not found".
Status check_employee(const AppState& app, const Caller& caller, const json::object& record) {
  const json::value* named = record.if_contains("employeeId");
  if (named == nullptr || named->is_null()) return {};
  const std::optional<std::string> id = id_member(record, "employeeId");
  OAK_ASSIGN_OR_RETURN(const std::vector<HrMember> members, list_hr_members(app, caller));
  for (const HrMember& member : members) {
    if (id && member.id == *id) return {};
  }
  return fail("Employee not found");
}

// A create computes the statutory figures from the payload; an update only
// renews `updatedAt` (the figures follow in after_merge).
Status prepare_payroll_record(const AppState& app, const Caller& caller, RecordChange change, json::object& record) {
  OAK_TRY(take_money_members(record, kPayrollMoneyKeys));
  OAK_TRY(check_employee(app, caller, record));
  if (change != RecordChange::created) {
    record["updatedAt"] = now_iso_string();
    return {};
  }
  record = compute_zw_payroll(record);
  OAK_TRY(fix_new_record_rate(record, school_rates(app, caller.company_id)));
  name_the_employee(app, caller, record);
  record["createdAt"] = now_iso_string();
  record["updatedAt"] = now_iso_string();
  if (!record.contains("recordId")) record["recordId"] = new_random_id();
  return {};
}

// The figures always follow the merged gross, so an edit never leaves a
// stale net pay or employer cost behind; new pay is kept at its own rate.
Status refigure_payroll_record(const HeldRecords& held, json::object& record) {
  record = compute_zw_payroll(std::move(record));
  if (held.stored == nullptr || !held.stored->is_object()) return {};
  return fix_updated_record_rate(record, held.stored->get_object(), kPayrollMoneyKeys,
                                 school_rates(held.app, held.caller.company_id));
}

void follow_payroll_record(const AppState& app, const Caller& caller, RecordChange change, const json::value& record) {
  if (!record.is_object()) return;
  if (change == RecordChange::created) after_payroll_record_created(app, caller, record.get_object());
  if (change == RecordChange::updated) after_payroll_record_updated(app, caller, record.get_object());
}

Status post_payroll_record(const AppState& app, const Caller& caller, RecordChange change, const json::value& record) {
  if (!record.is_object()) return {};
  return post_payroll_accrual(app, caller, change == RecordChange::created, record.get_object());
}

Result<json::array> own_records(const AppState& app, const Caller& caller) {
  return list_records(app, caller, kPayrollRecordKind);
}


}  // namespace

const RecordKind kPayrollRecordKind{
    .collection = kPayrollRecords,
    .word = "payroll record",
    .payload_message = "Invalid payroll payload",
    .patch_message = "Invalid update payload",
    .shape = CreateShape::payload_then_ids,
    .stamps = TimeStamps::by_kind,
    .existence = ExistenceCheck::first,
    .prepare = &prepare_payroll_record,
    .after_merge = &refigure_payroll_record,
    .after_write = &follow_payroll_record,
    .follow_write = &post_payroll_record,
};

Result<json::object> create_payroll_record(const AppState& app, const Caller& caller, const json::value& payload) {
  json::object stored;
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_ASSIGN_OR_RETURN(stored, create_record(app, caller, kPayrollRecordKind, payload));
    return {};
  }));
  return stored;
}

Result<bool> delete_payroll_record(const AppState& app, const Caller& caller, std::string_view record_id) {
  OAK_TRY(change_together(app.db_dir(), [&]() -> Status {
    OAK_TRY(delete_record(app, caller, kPayrollRecordKind, record_id));
    return after_payroll_record_deleted(app, caller, record_id);
  }));
  return true;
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
