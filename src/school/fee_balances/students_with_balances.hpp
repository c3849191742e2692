// Every student of the organisation with its normalised level and its fee
// balance for the school's current term, read from its fee account
// (school/fee_balances/fee_book.hpp). Thread-safe; writes nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.hpp"
#include "json/json_text_array.hpp"
#include "core/app_state.hpp"
#include "org_documents/org_document_texts.hpp"
#include "school/fee_balances/fee_book.hpp"

namespace oak {

// Ordered by last then first name; each is the student's stored text with
// its `educationLevel` and `feeBalance` set as setting them on its value and
// writing it would. After them, a row marked `deleted` for each pupil the
// school no longer lists that it holds money for (deleted_pupils_money.hpp). Fails with the store's text when a collection the
// accounts read cannot be read.
Result<JsonTextArray> students_with_balances(const AppState& app, std::string_view org_id);

// The school's fee totals of its current term.
struct SchoolFeeTotals {
  // What is owed: what each student's fee account owes, as the list gives it
  // (earlier terms' arrears included, so a term's turn forgets no debt), and
  // the unpaid rest of every uncancelled invoice of a student the school no
  // longer lists. A credit lowers none of it.
  double outstanding = 0;
  // The school payments taken at the till in the term, refunds and
  // withdrawals counted against, in the school's currency: collected by the
  // rule the dashboard's term figure follows (dashboard_stats.hpp).
  double collected = 0;
  // The school payments of the term no usable rate converts, left out of
  // both figures: every payment a student's balance counts is one of them.
  std::int64_t records_without_rate = 0;
};
// Fails as the list does.
Result<SchoolFeeTotals> school_fee_totals(const AppState& app, std::string_view org_id);
// The same of a book already read.
SchoolFeeTotals school_fee_totals(const FeeBook& book);

}  // namespace oak
