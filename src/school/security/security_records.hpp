// The gate security records in "school_security": ID cards issued, entries
// and exits logged at a gate, visitors and scans, told apart by `kind`. Every
// call works on the caller's organisation. Thread-safe; every write is one
// read-modify-write of the collection, then queued.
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

// The filters of the security records list, read by the record reader (by keys
// from an object, by position from an array).
struct SecurityFilters {
  std::optional<std::string> org_id;
  std::optional<std::string> kind;
  std::optional<std::string> student_id;
};
inline constexpr auto kSecurityFiltersShape =
    record_shape("SecurityFilters", field("orgId", &SecurityFilters::org_id), field("kind", &SecurityFilters::kind),
                 field("studentId", &SecurityFilters::student_id));

// Newest `eventAt` first. Fails with "Cannot access another organization" or
// the store's text.
Result<json::array> list_security_records(const AppState& app, const Caller& caller,
                                          const std::optional<SecurityFilters>& filters);

// {total, id_card, gate_log, visitor, scan, today}, `today` by the UTC date.
Result<json::object> security_stats(const AppState& app, const Caller& caller,
                                    std::optional<std::string_view> org_id);

// The record kind the command rows bind. Create: "Invalid security payload",
// "kind is required", "Student not found", "studentId is required for ID
// cards", "visitorName is required". Update: "Invalid patch", "Security
// record not found" (before the patch is judged), "Invalid security record
// kind", "Student not found". Delete: "Security record not found". Each may
// fail with the store's text.
extern const RecordKind kSecurityKind;

}  // namespace oak
