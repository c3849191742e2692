// What follows a payroll record's write in other collections: the payroll
// expense mirror and the ledger accrual. They never fail the command (a failed
// mirror is reported on standard error). A deleted record keeps its expense
// and its accrual: the salary was mirrored and accrued when it was entered.
// Thread-safe.
#pragma once

#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// Mirrors the stored record into an approved payroll expense, then posts the
// accrual for the larger of the employer's cost and the net pay.
void after_payroll_record_created(const AppState& app, const Caller& caller, const json::object& stored);

// Brings the record's payroll expense (found by its `sourceRef`) in line with
// the updated figures. The creation's journal entry stays.
void after_payroll_record_updated(const AppState& app, const Caller& caller, const json::object& updated);

}  // namespace oak
