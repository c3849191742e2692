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
inline const RecordShape<BookFilters, 1> kBookFiltersShape{
    "BookFilters", {{{"category", FieldType::optional_text, &BookFilters::category}}}};

using LoanFilters = StatusFilters;
inline const RecordShape<StatusFilters, 1> kLoanFiltersShape{
    "LoanFilters", {{{"status", FieldType::optional_text, &StatusFilters::status}}}};

}  // namespace oak
