// The filters of the library books and loans lists, read by the record reader
// (by keys from an object, by position from an array). Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "lists/record_reader.hpp"
#include "lists/shared_filters.hpp"

namespace oak {

struct BookFilters {
  std::optional<std::string> category;
};
inline constexpr auto kBookFiltersShape = record_shape("BookFilters", field("category", &BookFilters::category));

using LoanFilters = StatusFilters;
inline constexpr auto kLoanFiltersShape = kStatusFiltersShape.named("LoanFilters");

}  // namespace oak
