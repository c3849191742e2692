// Staff payroll records ("payroll_records"): one document per employee and
// pay period. A create computes the Zimbabwe statutory figures, stores the
// record, mirrors it into an approved payroll expense and accrues its cost in
// the ledger; an update recomputes the figures over the merged record and
// brings the mirrored expense in line (the creation's journal entry stays:
// the ledger has no reversals). Every operation works on the caller's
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

// The record kind, bound by the command rows. A create stores the payload
// with the statutory figures, `createdAt`, `updatedAt`, a `recordId` when it
// has none, then `orgId` and `_id`; an update refigures the merged record. A
// create and an update mirror the record into its expense and post it (never
// failing the command); delete_payroll_record removes the mirror and reverses
// the accrual with it.
// Texts: "Invalid payroll payload"; "Payroll record not found" (before the
// patch is judged); "Invalid update payload"; "Employee not found" (an
// `employeeId` that names no member of the school, hr_members.hpp); the
// store's text.
extern const RecordKind kPayrollRecordKind;

// The kind's create, with the record, its expense and its accrual committed
// together (the row binds this, not create_of, for that reason).
Result<json::object> create_payroll_record(const AppState& app, const Caller& caller, const json::value& payload);

// The kind's delete, with the record's expense removed and its accrual
// reversed, committed together. Fails with "Payroll record not found" or the
// store's text.
Result<bool> delete_payroll_record(const AppState& app, const Caller& caller, std::string_view record_id);

// `payPeriod` descending, then `createdAt` newest first. Fails with "Cannot
// access another organization" for another `org_id`, or the store's text.
Result<json::array> list_payroll_records_by_org(const AppState& app, const Caller& caller, std::string_view org_id);
// The records of exactly that `payPeriod`, in stored order.
Result<json::array> list_payroll_records_by_period(const AppState& app, const Caller& caller, std::string_view org_id,
                                                   std::string_view pay_period);
// The employee's records, `payPeriod` descending.
Result<json::array> list_payroll_records_by_employee(const AppState& app, const Caller& caller,
                                                     std::string_view employee_id);
// As by organisation, cut to the first `limit` (500 when absent).
Result<json::array> list_payroll_records_for_current_org(const AppState& app, const Caller& caller,
                                                         std::optional<std::uint64_t> limit);

}  // namespace oak
