// The filters of the fee invoices, structures and scholarships lists, read by
// the record reader (by keys from an object, by position from an array).
// Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "lists/record_reader.hpp"
#include "lists/shared_filters.hpp"

namespace oak {

struct InvoiceFilters {
  std::optional<std::string> status;
  std::optional<std::string> student_id;
};
inline constexpr auto kInvoiceFiltersShape = record_shape("InvoiceFilters", field("status", &InvoiceFilters::status),
                                                          field("studentId", &InvoiceFilters::student_id));

using StructureFilters = LevelFilters;
inline constexpr auto kStructureFiltersShape = kLevelFiltersShape.named("StructureFilters");

using ScholarshipFilters = StatusFilters;
inline constexpr auto kScholarshipFiltersShape = kStatusFiltersShape.named("ScholarshipFilters");

}  // namespace oak
