// The organisation's learning items ("school_lms"): courses, assignments,
// quizzes, forums and materials with a publication status. Records only:
// nothing is delivered or fetched. Each takes the caller the access check
// gave. Thread-safe.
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
#include "store/collection_names.hpp"

namespace oak {

// The filters of the learning items list, read by the record reader (by keys
// from an object, by position from an array).
using LmsFilters = KindStatusFilters;
inline constexpr auto kLmsFiltersShape = kKindStatusFiltersShape.named("LmsFilters");

// Learning items: a trimmed title, one of five kinds, a status ("draft" when none).
extern const RecordKind kItemKind;


// Filtered by exact kind and status texts, the latest `updatedAt` first.
Result<json::array> list_learning_items(const AppState& app, const Caller& caller,
                                        const std::optional<LmsFilters>& filters);

// {total, course, assignment, quiz, forum, material, published}. Fails with
// the store's text when the file exists but cannot be read.
Result<json::object> learning_stats(const AppState& app, const Caller& caller);

}  // namespace oak
