// The terms that have begun, kept by the school settings (`termHistory`, an
// array of {_id, label, shortLabel, startDate, endDate, begunAt[, datedAt]},
// oldest first): when copies of the settings meet, every term any of them
// saw begin stays, each once by its `_id` with the earliest `begunAt` (then
// the latest `datedAt`, then the greater content), so every device unites
// them alike. Pure, thread-safe.
#pragma once

#include <optional>
#include <span>

#include "json/json.hpp"

namespace oak {

// The copy `kept` of the settings with every term any of `copies` saw
// begin, its `version` one above all of theirs; none when `kept` holds them
// already.
std::optional<json::value> with_united_terms(std::span<const json::value* const> copies, const json::value& kept);

}  // namespace oak
