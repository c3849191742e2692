// The field sets several areas' list filters and inputs share, each with its
// shape: an area names its own record after one and its shape after the
// set's, under the area's record name, the name its messages carry:
//   using LmsFilters = KindStatusFilters;
//   inline constexpr auto kLmsFiltersShape = kKindStatusFiltersShape.named("LmsFilters");
// Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "lists/record_reader.hpp"

namespace oak {

struct KindStatusFilters {
  std::optional<std::string> kind;
  std::optional<std::string> status;
};
inline constexpr auto kKindStatusFiltersShape = record_shape(
    "KindStatusFilters", field("kind", &KindStatusFilters::kind), field("status", &KindStatusFilters::status));

struct KindLevelFilters {
  std::optional<std::string> kind;
  std::optional<std::string> education_level;
};
inline constexpr auto kKindLevelFiltersShape =
    record_shape("KindLevelFilters", field("kind", &KindLevelFilters::kind),
                 field("educationLevel", &KindLevelFilters::education_level));

struct LevelFilters {
  std::optional<std::string> education_level;
};
inline constexpr auto kLevelFiltersShape =
    record_shape("LevelFilters", field("educationLevel", &LevelFilters::education_level));

struct StatusFilters {
  std::optional<std::string> status;
};
inline constexpr auto kStatusFiltersShape = record_shape("StatusFilters", field("status", &StatusFilters::status));

struct DateRangeInput {
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
};
inline constexpr auto kDateRangeInputShape = record_shape(
    "DateRangeInput", field("startDate", &DateRangeInput::start_date), field("endDate", &DateRangeInput::end_date));

}  // namespace oak
