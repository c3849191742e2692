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
#include "school/school_term/academic_term.hpp"

namespace oak {

struct ReportsCollections {
  const json::array& students;
  const json::array& classes;
  const json::array& attendance;
  const json::array& admissions;
  const json::array& discipline;
  const json::array& assets;
  const json::array& users;
  const json::array& cashier_transactions;
};

// The answer for `range` (none meaning "30d") at `now`; `term` is the current
// academic term, used by "term" only.
json::object reports_page_data(const ReportsCollections& records, std::optional<std::string_view> range,
                               std::int64_t now, const AcademicTerm& term);

// The same over the organisation's stored records; fails with the store's
// text when a collection file cannot be read (a missing one is empty).
Result<json::object> reports_page_data_for_org(const AppState& app, std::string_view org_id,
                                               std::optional<std::string_view> range, std::int64_t now);

}  // namespace oak
