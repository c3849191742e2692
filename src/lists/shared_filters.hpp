// The field sets several areas' list filters and inputs share: an area names
// its own record after one (`using LmsFilters = KindStatusFilters;`) and gives
// it its own shape, so its messages carry its own name. Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "lists/record_reader.hpp"

namespace oak {

struct KindStatusFilters {
  std::optional<std::string> kind;
  std::optional<std::string> status;
};

struct KindLevelFilters {
  std::optional<std::string> kind;
  std::optional<std::string> education_level;
};

struct LevelFilters {
  std::optional<std::string> education_level;
};

struct StatusFilters {
  std::optional<std::string> status;
};

struct DateRangeInput {
  std::optional<std::string> start_date;
  std::optional<std::string> end_date;
};
inline const RecordShape<DateRangeInput, 2> kDateRangeInputShape{
    "DateRangeInput",
    {{{"startDate", FieldType::optional_text, &DateRangeInput::start_date},
      {"endDate", FieldType::optional_text, &DateRangeInput::end_date}}}};

}  // namespace oak
