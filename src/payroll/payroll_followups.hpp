// What follows a payroll record's write in other collections: the payroll
// expense mirror and the ledger accrual, which follow the record as it is
// created, edited and deleted. A create's and an edit's never fail the command
// (a failed mirror is reported on standard error); a delete's fail it, so the
// record, its expense and its reversal go together. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// Mirrors the stored record into an approved payroll expense, then posts the
// accrual for the larger of the employer's cost and the net pay.
void after_payroll_record_created(const AppState& app, const Caller& caller, const json::object& stored);

// Brings the record's payroll expense (found by its `sourceRef`) in line with
// the updated figures, and the accrual with an adjusting entry.
void after_payroll_record_updated(const AppState& app, const Caller& caller, const json::object& updated);

// Removes the deleted record's payroll expense and posts the reversal of its
// accrual. Fails with the store's text.
Status after_payroll_record_deleted(const AppState& app, const Caller& caller, std::string_view record_id);

}  // namespace oak
