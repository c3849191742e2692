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

namespace oak {

// The record as stored. Fails with "Invalid payroll payload" or the store's
// text; the expense mirror and the posting never fail it.
Result<json::object> create_payroll_record(const AppState& app, const Caller& caller, const json::value& payload);

// The record with `_id` `record_id`, or null.
json::value get_payroll_record(const AppState& app, const Caller& caller, std::string_view record_id);

// The record as stored after the update (null when it vanished meanwhile).
// Fails with "Payroll record not found", "Invalid update payload" or the
// store's text.
Result<json::value> update_payroll_record(const AppState& app, const Caller& caller, std::string_view record_id,
                                          const json::value& patch);

// True when the record was removed. Fails with "Payroll record not found" or
// the store's text. The mirrored expense and the journal entry stay.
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
