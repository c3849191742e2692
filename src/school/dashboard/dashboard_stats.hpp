// The campus figures of the dashboard: counts over the collections of several
// areas, the school payments of today and of the current four-month term, a
// breakdown by education level and two six-month trends. Thread-safe; reads
// each collection once and writes nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

// The figures at `now_ms`. A collection that cannot be read (the school
// settings among them) fails the figures with the store's text: a school is
// never shown as one of zeros. A school payment no usable
// rate converts is left out of the fee figures and counted once under
// `recordsWithoutRate`, present only when one was left out.
Result<json::object> dashboard_stats(const AppState& app, std::string_view org_id, std::int64_t now_ms);

}  // namespace oak
