// The `input` records of the analytics commands, read from an object by key
// or from a one-element array. Neither field chooses what is reported on
// beyond its period: the figures are always the caller's own school's.
#pragma once

#include <optional>
#include <string>

#include "lists/record_reader.hpp"

namespace oak {

struct AnalyticsOrgInput {
  std::optional<std::string> org_id;  // read, never used to pick a school
};
inline constexpr auto kAnalyticsOrgInputShape =
    record_shape("AnalyticsOrgInput", field("orgId", &AnalyticsOrgInput::org_id));

struct ReportsPageInput {
  std::optional<std::string> range;
};
inline constexpr auto kReportsPageInputShape =
    record_shape("ReportsPageInput", field("range", &ReportsPageInput::range));

}  // namespace oak
