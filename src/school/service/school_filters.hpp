// Readers of the input records of the school commands: each checks a JSON
// object field by field with the JSON reader's messages, and the getters read
// the checked fields. Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// SchoolStudentsFilters {orgId?, status?}
Status check_school_students_filters(const json::object& record);
// SchoolClassesFilters {orgId?, educationLevel?}
Status check_school_classes_filters(const json::object& record);
// SchoolBalancesFilters {orgId?}
Status check_school_balances_filters(const json::object& record);
// BuildSchoolFeeSnapshotInput {orgId, studentId, additionalPayment?, excludeTxId?}
Status check_build_fee_snapshot_input(const json::object& record);

// The text of an optional text field of a checked record (null: absent);
// none for a record that is not an object.
std::optional<std::string> optional_record_text(const json::value& record, std::string_view key);

}  // namespace oak
