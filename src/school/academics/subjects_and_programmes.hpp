// The organisation's subjects ("school_subjects") and the nodes of its
// academic structure ("school_programmes": faculties, departments,
// programmes and courses linked by `parentId`), and their figures. Each takes
// the caller the access check gave. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "lists/record_reader.hpp"
#include "lists/shared_filters.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The filters of the programmes and subjects lists, read by the record reader
// (by keys from an object, by position from an array).
using ProgrammeFilters = KindLevelFilters;
inline constexpr auto kProgrammeFiltersShape = kKindLevelFiltersShape.named("ProgrammeFilters");

using SubjectFilters = LevelFilters;
inline constexpr auto kSubjectFiltersShape = kLevelFiltersShape.named("SubjectFilters");

// Subjects: a trimmed name and a level ("primary" when none).
extern const RecordKind kSubjectKind;
// Structure nodes: a trimmed name, one of four kinds, a level ("tertiary" when none).
extern const RecordKind kProgrammeKind;

// Filtered by the exact level text (none or "all": every subject), by name.
Result<json::array> list_subjects(const AppState& app, const Caller& caller,
                                  const std::optional<SubjectFilters>& filters);

// Filtered by exact kind and level texts, by name.
Result<json::array> list_programmes(const AppState& app, const Caller& caller,
                                    const std::optional<ProgrammeFilters>& filters);

// {subjects, classes, faculties, departments, programmes, courses,
// totalStructure} of the caller's organisation. Fails with "Cannot access
// another organization" when `org_id` names another one, or the store's text
// when a file exists but cannot be read (a missing file counts as empty).
Result<json::object> academics_stats(const AppState& app, const Caller& caller,
                                     std::optional<std::string_view> org_id);

}  // namespace oak
