// The terms that have begun, kept by the school settings (`termHistory`, an
// array of {_id, label, shortLabel, startDate, endDate, begunAt[, datedAt,
// mergedIds, ...]}, oldest first): when copies of the settings meet, every
// term any of them saw begin stays, each once by its `_id` with the earliest
// `begunAt` (then the latest `datedAt`, then the greater content), so every
// device unites them alike. Two devices that each began the same term (the
// same name and dates, neither taken out) under ids of their own hold one
// term: the entry kept by that order, the others' ids in its `mergedIds`, so
// what was filed under them is filed under it. And the kept copy's calendar
// decides as its save would have, had it known them: a begun term it did not
// know and its calendar does not hold is taken out on the day of its save
// (`termsSavedAt`): brought in that same day, or starting after it, it is no
// term (`takenOut`); begun before, it ends the day before; ended before, it
// stays. Pure, thread-safe.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// The ids of other devices' entries of the same term, kept on the one entry
// that stands for them all.
inline constexpr std::string_view kMergedTermIdsKey = "mergedIds";

// The copy `kept` of the settings with every term any of `copies` saw
// begin, its `version` one above all of theirs; none when `kept` holds them
// already.
std::optional<json::value> with_united_terms(std::span<const json::value* const> copies, const json::value& kept);

}  // namespace oak
