// What follows a payroll record's write in other collections: the payroll
// expense mirror and the ledger accrual, which follow the record as it is
// created, edited and deleted. A create's and an edit's mirror never fails the
// command (a failed mirror is reported on standard error); the accrual and a
// delete's follow-ups fail it, so the record, its expense and its entries go
// together. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"

namespace oak {

// Mirrors the stored record into an approved payroll expense.
void after_payroll_record_created(const AppState& app, const Caller& caller, const json::object& stored);

// Brings the record's payroll expense (found by its `sourceRef`) in line with
// the updated figures.
void after_payroll_record_updated(const AppState& app, const Caller& caller, const json::object& updated);

// Posts the accrual of a created record (the larger of the employer's cost and
// the net pay), or the adjusting entry of an updated one. Fails with the
// posting's text (accounting/ledger_true_up.hpp, follow_posting).
Status post_payroll_accrual(const AppState& app, const Caller& caller, bool created, const json::object& record);

// Removes the deleted record's payroll expense and posts the reversal of its
// accrual. Fails with the store's text.
Status after_payroll_record_deleted(const AppState& app, const Caller& caller, std::string_view record_id);

}  // namespace oak
