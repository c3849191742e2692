// The timetable's clash rule: no two slots of an organisation on the same day
// and period share the class, a non-empty teacher name or a non-empty room.
// Texts are compared exactly (case and blanks count); a period is a JSON
// integer, so a fractional one never meets another. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json.hpp"
#include "json/member_readers.hpp"

namespace oak {

// The messages the candidate slot raises against the organisation's stored
// slots, in stored order (a slot whose `_id` is `excluded_id` is skipped):
// per clashing slot the class, teacher and room messages that hold.
std::vector<std::string> check_timetable_clashes(const json::array& documents, std::string_view org_id,
                                                 const json::object& candidate,
                                                 std::optional<std::string_view> excluded_id);

// The pairs of `slots` (one organisation's, in stored order) that clash, each
// pair once. Counted per day and period, so it grows with the slots rather
// than with their pairs. On a read's index, the slots' `kSlotClashFields`
// must be indexed.
std::int64_t count_timetable_conflicts(const json::array& slots);
std::int64_t count_timetable_conflicts(const IndexedDocuments& slots);
inline constexpr std::string_view kSlotClashFields[] = {"day", "period", "classId", "teacherName", "room"};

}  // namespace oak
