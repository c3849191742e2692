// The graduation list: one record per candidate, a copy of the student's
// names, number and class, the status on the way to graduation and, once
// graduated, a certificate number. Every function works on the caller's
// organisation. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "lists/record_reader.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The filters of the graduation list, read by the record reader (by keys from
// an object, by position from an array).
struct StatusLevelFilters {
  std::optional<std::string> status;
  std::optional<std::string> education_level;
};
using GraduationFilters = StatusLevelFilters;
inline constexpr auto kGraduationFiltersShape =
    record_shape("GraduationFilters", field("status", &StatusLevelFilters::status),
                 field("educationLevel", &StatusLevelFilters::education_level));

// The certificate number a graduated record without one is given:
// "CERT-<studentNumber>-<YYYY-MM-DD>", or "CERT-GRAD-<_id>-<date>" when the
// record has no student number, so no two candidates share one.
std::string issued_certificate_number(const json::object& record, std::string_view today);

// The records by the student's last name, filtered by status and level.
Result<json::array> list_graduation(const AppState& app, const Caller& caller,
                                    const std::optional<GraduationFilters>& filters);

// The record kind the command rows bind. Create (issues no certificate):
// "Invalid graduation payload", "studentId is required", "Student is already
// on the graduation list", "Student not found". Update (a graduated record
// without a certificate number gets one): "Invalid patch", "Invalid
// graduation status", "Graduation record not found". Delete: "Graduation
// record not found".
extern const RecordKind kGraduationKind;

// {total, eligible, pending_clearance, cleared, graduated, deferred, certificates}.
Result<json::object> graduation_stats(const AppState& app, const Caller& caller);

}  // namespace oak
