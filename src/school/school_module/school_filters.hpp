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
inline constexpr auto kSchoolStudentsFiltersShape =
    record_shape("SchoolStudentsFilters", field("orgId", &SchoolStudentsFilters::org_id),
                 field("status", &SchoolStudentsFilters::status));

struct SchoolClassesFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> education_level;
};
inline constexpr auto kSchoolClassesFiltersShape =
    record_shape("SchoolClassesFilters", field("orgId", &SchoolClassesFilters::org_id),
                 field("educationLevel", &SchoolClassesFilters::education_level));

// The fee snapshot's input; as an array it needs at least orgId and studentId.
struct BuildSchoolFeeSnapshotInput {
  std::string org_id;
  std::string student_id;
  std::optional<double> additional_payment;
  std::optional<std::string> exclude_tx_id;
};
inline constexpr auto kBuildSchoolFeeSnapshotInputShape =
    record_shape("BuildSchoolFeeSnapshotInput", field("orgId", &BuildSchoolFeeSnapshotInput::org_id),
                 field("studentId", &BuildSchoolFeeSnapshotInput::student_id),
                 field("additionalPayment", &BuildSchoolFeeSnapshotInput::additional_payment),
                 field("excludeTxId", &BuildSchoolFeeSnapshotInput::exclude_tx_id))
        .needing_in_array(2);

struct SchoolBalancesFilters {
  std::optional<std::string> org_id;
};
inline constexpr auto kSchoolBalancesFiltersShape =
    record_shape("SchoolBalancesFilters", field("orgId", &SchoolBalancesFilters::org_id));

}  // namespace oak
