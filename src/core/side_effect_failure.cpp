/*
 * Writes one flushed line to standard error and returns nothing for callers to handle.
 */
#include "core/side_effect_failure.hpp"

#include <iostream>

namespace oak {

void report_side_effect_failure(std::string_view area, std::string_view what, std::string_view error) {
  std::cerr << '[' << area << "] " << what << ": " << error << std::endl;
}

}  // namespace oak
