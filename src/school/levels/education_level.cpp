/*
 * Settles any level text or JSON value to one of the known levels, both overloads sharing one
 * rule.
 */
#include "school/levels/education_level.hpp"

#include <algorithm>

namespace oak {

bool is_education_level(std::string_view text) {
  return std::find(kEducationLevels.begin(), kEducationLevels.end(), text) != kEducationLevels.end();
}

std::string normalize_education_level(std::optional<std::string_view> value, std::string_view fallback) {
  if (value && is_education_level(*value)) return std::string(*value);
  // The fallback is tested too: "Primary" with fallback "college" gives "primary".
  if (is_education_level(fallback)) return std::string(fallback);
  return "primary";
}

std::string normalize_education_level(const json::value* value, std::string_view fallback) {
  // The null test must come first, as `value` is dereferenced next.
  if (value != nullptr && value->is_string())
    return normalize_education_level(std::string_view(value->get_string()), fallback);
  return normalize_education_level(std::nullopt, fallback);
}

}  // namespace oak
