// The headline fee figures of one organisation for the fees page. Read-only;
// thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "json/json.hpp"

namespace oak {

// {structures, invoices, billed, collected, outstanding, overdue,
// scholarships, activeScholarships, classesWithFees} of the organisation's
// stored records. A cancelled invoice is counted but no longer billed. Sums
// are plain additions of the stored numbers; collected and outstanding are
// the school's term totals (school/fee_balances/students_with_balances.hpp):
// the till's school payments of the term, and what every student's fee
// account owes (earlier terms' arrears included); a payment no usable
// rate converts is left out of both and counted under `recordsWithoutRate`
// (present only when one was left out). Fails with the store's text when the
// invoices or a collection the term totals read cannot be read, so no money
// figure is answered as 0 for a file that cannot be read; the counts of
// structures, scholarships and classes take such a file as empty. The counted
// records are read through the index of the few members the figures read.
Result<json::object> fee_stats_for_org(const AppState& app, std::string_view org_id);

}  // namespace oak
