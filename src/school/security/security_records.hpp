// The gate security records in "school_security": ID cards issued, entries
// and exits logged at a gate, visitors and scans, told apart by `kind`. Every
// call works on the caller's organisation. Thread-safe; every write is one
// read-modify-write of the collection, then queued.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "record_life/record_life.hpp"
#include "lists/input_records.hpp"

namespace oak {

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
