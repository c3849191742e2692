// Payroll expenses: the copy in "expenses" of each payroll record, an
// approved expense of category "Payroll" with `sourceType` "payroll" and
// `sourceRef` "payroll:" and the record's `_id`, so salaries show among the
// organisation's expenses and in its reports. Each record is mirrored at most
// once; the sweep never recomputes a payroll expense, only repairs its missing
// or pre-2000 date (an edit of the record refreshes its figures: see
// payroll/payroll_followups). It is never posted as an expense: the payroll
// record carries its own posting.
//
// Each operation changes "expenses" in one read-modify-write, the existence
// test included. None checks access: their callers have. Thread-safe.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "finance/swept_documents.hpp"
#include "json/json.hpp"

namespace oak {

// The expense that mirrors one payroll record, dated `now`, or nothing when
// its `gross` is not a number above 0. Fails with "Payroll record id missing".
Result<std::optional<json::object>> payroll_expense_of(const json::value& record, std::string_view now);

// Mirrors one stored payroll record unless it is mirrored already or does not
// qualify. Fails with "Payroll record id missing" or the store's text.
Status sync_payroll_expenses(const AppState& app, std::string_view org_id, const json::value& record);

// The sweep: mirrors every payroll record of the organisation that has no
// payroll expense yet and gives payroll expenses without a date of the year
// 2000 or later the current time, in one write of "expenses". A record that
// cannot be mirrored is reported on standard error and skipped. Fails with
// the store's text when the records or the expenses cannot be read.
Status sync_all_payroll_expenses(const AppState& app, std::string_view org_id);

// The sweep, then the organisation's expenses as it left them, taken from its
// own read (with `read_fields` indexed besides the sweep's own) so a caller
// listing or adding them up reads "expenses" once. A failed sweep is reported
// on standard error and the expenses are read as they stand; fails with the
// store's text only when they cannot be read.
Result<SweptDocuments> org_expenses_after_payroll_sweep(const AppState& app, std::string_view org_id,
                                                        std::span<const std::string_view> read_fields = {});

}  // namespace oak
