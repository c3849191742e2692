// The built-in starter classes of each education level. Constant data.
#pragma once

#include <span>
#include <string_view>

namespace oak {

struct ClassTemplate {
  std::string_view name;
  std::string_view grade_level;
  double fees_per_term;
};

// The rows of `level` ("primary", "high_school" or "tertiary") in table order.
std::span<const ClassTemplate> class_templates_for(std::string_view level);

}  // namespace oak
