// Which organisation a finance query reads. Every finance read that accepts
// an optional `orgId` settles it here after its module check; the period and sum rules the
// finance reports share are in finance_periods.hpp and finance_sums.hpp,
// included here for the callers that need all three. Pure; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "finance/finance_periods.hpp"
#include "finance/finance_sums.hpp"
#include "json/json.hpp"

namespace oak {

// The caller's organisation when nothing (or null) is requested, the
// requested one when it equals the caller's byte for byte; any other text,
// the empty one included, fails with "Cannot access another organization".
Result<std::string> resolve_finance_org(std::string_view caller_org, std::optional<std::string_view> requested);

}  // namespace oak
