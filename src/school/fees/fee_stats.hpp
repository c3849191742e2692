// The headline fee figures of one organisation for the fees page. Read-only:
// a collection that cannot be read counts as empty. Thread-safe.
#pragma once

#include <string_view>

#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

struct FeeRecords {
  const json::array& structures;
  const json::array& invoices;
  const json::array& scholarships;
  const json::array& classes;
};

// {structures, invoices, billed, collected, outstanding, overdue,
// scholarships, activeScholarships, classesWithFees}. A cancelled invoice is
// counted and its payments collected, but it is no longer billed or owed.
// Sums are plain additions of the stored numbers; outstanding floors each
// invoice's share at 0.
json::object fee_stats(const FeeRecords& records);

// fee_stats over the organisation's stored records.
json::object fee_stats_for_org(const AppState& app, std::string_view org_id);

}  // namespace oak
