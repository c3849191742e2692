// The input records of the school commands, read by the shared record reader
// (by keys from an object, by position from an array). Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "lists/record_reader.hpp"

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

// The fee snapshot's input; as an array it needs at least orgId and studentId.
struct BuildSchoolFeeSnapshotInput {
  std::string org_id;
  std::string student_id;
  std::optional<double> additional_payment;
  std::optional<std::string> exclude_tx_id;
};
inline const RecordShape<BuildSchoolFeeSnapshotInput, 4> kBuildSchoolFeeSnapshotInputShape{
    "BuildSchoolFeeSnapshotInput",
    {{{"orgId", FieldType::required_text, &BuildSchoolFeeSnapshotInput::org_id},
      {"studentId", FieldType::required_text, &BuildSchoolFeeSnapshotInput::student_id},
      {"additionalPayment", FieldType::defaulted_number, &BuildSchoolFeeSnapshotInput::additional_payment},
      {"excludeTxId", FieldType::optional_text, &BuildSchoolFeeSnapshotInput::exclude_tx_id}}},
    2};

struct SchoolBalancesFilters {
  std::optional<std::string> org_id;
};
inline const RecordShape<SchoolBalancesFilters, 1> kSchoolBalancesFiltersShape{
    "SchoolBalancesFilters", {{{"orgId", FieldType::optional_text, &SchoolBalancesFilters::org_id}}}};

}  // namespace oak
