// Library loans: one copy of a catalogue book lent to a borrower, returned
// once with an optional fine. Lending, returning and deleting an open loan
// change the book's `available` and the loan together, holding both
// collections (books, then loans) from the read to the write, so no copy is
// lent twice and a loan that was not stored takes no copy. Not a record
// kind: its life holds one collection, a lend holds two. Every function
// works on the caller's organisation. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "school/library/library_filters.hpp"

namespace oak {

// A loan whose `dueDate` names a day (the stored-date rule of
// lists/iso_time.hpp) before `today` (YYYY-MM-DD): a loan due today, or due
// today at a time of day, is not yet past due; a due date that names no day
// (old data, a sync) never is.
bool is_past_due(const json::value& loan, std::string_view today);

// An active loan that is past due.
bool is_overdue_loan(const json::value& loan, std::string_view today);

// The loans by due date, each overdue one shown with the status "overdue";
// then a `status` other than "all" keeps that status.
Result<json::array> list_loans(const AppState& app, const Caller& caller, const std::optional<LoanFilters>& filters);

// Lends one copy. "Invalid loan payload", "bookId is required",
// "borrowerId is required", "dueDate is required", "dueDate must be a date
// (YYYY-MM-DD)", "Student not found" (a student borrower who is no pupil of
// the school), "Book not found",
// "No copies available", or the store's text (then neither is changed).
Result<json::object> create_loan(const AppState& app, const Caller& caller, const json::value& input);

// Marks the loan returned, with `fine` when given, and gives its copy back.
// A fine that does not fit, is negative ("fine must not be negative") or not
// a whole number of cents ("fine must be a whole number of cents") is
// refused, as are "Loan not found", "Already returned"; books that cannot be
// read fail before anything changes.
Result<json::object> return_loan(const AppState& app, const Caller& caller, std::string_view loan_id,
                                 std::optional<double> fine);

// Removes the loan; an open one gives its copy back. "Loan not found".
Status delete_loan(const AppState& app, const Caller& caller, std::string_view loan_id);

// {catalogue, titles, available, activeLoans, overdue, fines}; an unreadable
// collection fails with the store's text, a missing one counts as empty.
// activeLoans counts every open loan, as `available` does (its copy is out),
// whether or not its dueDate reads; overdue counts only a loan whose dueDate
// names a day (day_of_stored_date) before today, or one marked overdue.
Result<json::object> library_stats(const AppState& app, const Caller& caller);

}  // namespace oak
