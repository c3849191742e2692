// Alumni records: profiles of former students, alumni events and donations,
// in one collection told apart by `kind` (a missing or non-text kind is a
// profile). Records only. Every function works on the caller's
// organisation. Thread-safe.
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

// The filters of the alumni list, read by the record reader (by keys from an
// object, by position from an array).
using AlumniFilters = KindLevelFilters;
inline constexpr auto kAlumniFiltersShape = kKindLevelFiltersShape.named("AlumniFilters");

// The records, newest `updatedAt` first, filtered by kind and level.
Result<json::array> list_alumni(const AppState& app, const Caller& caller, const std::optional<AlumniFilters>& filters);

// The record kind the command rows bind. Create (checks only the fields of
// the record's own kind): "Invalid alumni payload", "title is required for
// events", "firstName is required", "lastName is required", "Invalid
// employmentStatus", "amount must be greater than 0". Update: "Invalid
// patch", "Invalid alumni kind", "Invalid employmentStatus", "Alumni record
// not found". Delete: "Alumni record not found".
extern const RecordKind kAlumniKind;

// {alumni, events, donations, employed, donationTotal, total}.
Result<json::object> alumni_stats(const AppState& app, const Caller& caller);

}  // namespace oak
