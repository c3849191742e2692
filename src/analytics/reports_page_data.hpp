// The figures of the reports page for one period: a summary, a month trend,
// the fee collections by payment type, the applications by status and the
// attendance breakdown. Read-only; thread-safe. Fee money is signed: a
// refund or a withdrawal lowers every fee sum.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/school_money.hpp"
#include "school/school_term/academic_term.hpp"

namespace oak {

// The organisation's records the page reads: values (json::array) or reads'
// indexes (IndexedDocuments).
template <class Documents>
struct BasicReportsCollections {
  const Documents& students;
  const Documents& classes;
  const Documents& attendance;
  const Documents& admissions;
  const Documents& discipline;
  const Documents& assets;
  const Documents& users;
  const Documents& cashier_transactions;
};
using ReportsCollections = BasicReportsCollections<json::array>;

// The answer for `range` (none meaning "30d") at `now`; `term` is the current
// academic term, used by "term" only. Fee money is added in `in`, each
// payment converted with its own rate first (so payments in that currency,
// or without one in a dollar school, add up as they stand).
template <class Documents>
json::object reports_page_data(const BasicReportsCollections<Documents>& records, std::optional<std::string_view> range,
                               std::int64_t now, const AcademicTerm& term,
                               const ReportingCurrency& in = us_dollars_at_default_rates());

// The same over the organisation's stored records, in its reporting currency
// (as the finance reports give the same payments); fails with the store's
// text when a collection file cannot be read (a missing one is empty).
Result<json::object> reports_page_data_for_org(const AppState& app, std::string_view org_id,
                                               std::optional<std::string_view> range, std::int64_t now);

}  // namespace oak
