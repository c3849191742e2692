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
inline const RecordShape<InvoiceFilters, 2> kInvoiceFiltersShape{
    "InvoiceFilters",
    {{{"status", FieldType::optional_text, &InvoiceFilters::status},
      {"studentId", FieldType::optional_text, &InvoiceFilters::student_id}}}};

using StructureFilters = LevelFilters;
inline const RecordShape<LevelFilters, 1> kStructureFiltersShape{
    "StructureFilters", {{{"educationLevel", FieldType::optional_text, &LevelFilters::education_level}}}};

using ScholarshipFilters = StatusFilters;
inline const RecordShape<StatusFilters, 1> kScholarshipFiltersShape{
    "ScholarshipFilters", {{{"status", FieldType::optional_text, &StatusFilters::status}}}};

}  // namespace oak
