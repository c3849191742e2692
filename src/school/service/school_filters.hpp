// The input records of the school commands and their readers. The filter
// records use the shared record reader; the fee snapshot's input carries a
// number, which that reader does not know, so it is checked here. Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "base/result.hpp"
#include "json/json.hpp"
#include "lists/input_records.hpp"

namespace oak {

struct SchoolStudentsFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> status;
};
inline const RecordShape<SchoolStudentsFilters, 2> kSchoolStudentsFiltersShape{
    "SchoolStudentsFilters",
    {{{"orgId", FieldType::optional_text, &SchoolStudentsFilters::org_id},
      {"status", FieldType::optional_text, &SchoolStudentsFilters::status}}}};

struct SchoolClassesFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> education_level;
};
inline const RecordShape<SchoolClassesFilters, 2> kSchoolClassesFiltersShape{
    "SchoolClassesFilters",
    {{{"orgId", FieldType::optional_text, &SchoolClassesFilters::org_id},
      {"educationLevel", FieldType::optional_text, &SchoolClassesFilters::education_level}}}};

// BuildSchoolFeeSnapshotInput {orgId, studentId, additionalPayment?, excludeTxId?}
Status check_build_fee_snapshot_input(const json::object& record);

// The text of an optional text field of a checked record (null: absent);
// none for a record that is not an object.
std::optional<std::string> optional_record_text(const json::value& record, std::string_view key);

}  // namespace oak
