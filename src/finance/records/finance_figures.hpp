// How a computed money figure is written into an answer: a number, or null
// when a sum ran out of the range of doubles. Pure; thread-safe.
#pragma once

#include <cmath>

#include "json/json.hpp"

namespace oak {

inline json::value finance_figure(double value) {
  if (!std::isfinite(value)) return nullptr;
  return value == 0 ? 0.0 : value;  // an empty sum reads 0, never -0
}

}  // namespace oak
