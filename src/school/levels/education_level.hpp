// The three education levels every school record belongs to, and the one rule
// by which a stored or given level text is read. Pure; thread-safe.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace oak {

inline constexpr std::array<std::string_view, 3> kEducationLevels = {"primary", "high_school", "tertiary"};

bool is_education_level(std::string_view text);

// `value` when it is exactly one of the three levels, else `fallback` when that
// is one, else "primary". Byte-exact: no trimming, no case folding.
std::string normalize_education_level(std::optional<std::string_view> value, std::string_view fallback);

// The same for a JSON value: anything but a string counts as no value.
std::string normalize_education_level(const json::value* value, std::string_view fallback);

}  // namespace oak
