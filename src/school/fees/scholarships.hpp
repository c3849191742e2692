// Scholarships ("school_scholarships"): awards a student holds, by percentage,
// by amount or both. Records only: nothing applies them to invoices or
// balances, and nothing changes their status by itself. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"
#include "core/caller.hpp"
#include "json/json.hpp"
#include "record_life/record_life.hpp"
#include "school/fees/fee_filters.hpp"

namespace oak {

// By exact `status` when the filter gives one other than "all"; ordered by
// the student's last name (byte order, stable).
Result<json::array> list_scholarships(const AppState& app, const Caller& caller,
                                      const std::optional<ScholarshipFilters>& filters);

// The record kind the command rows bind.
// {_id, orgId, studentId, name (trimmed), status ("active" unless "expired" or
// "revoked"), recordedBy, createdAt, updatedAt, the student's fields, percent
// and amount when numbers, then startDate, endDate, sponsor, notes,
// educationLevel when given and not null}. Create: "Invalid scholarship
// payload", "studentId is required", "name is required", "percent or amount
// is required", "Student not found". Delete: "Scholarship not found".
// Update: copies the patch except `_id`, `orgId`, `createdAt`, `studentId` and
// `recordedBy`. Fails with "Invalid patch", "Invalid scholarship status",
// "Scholarship not found" or the store's text.
extern const RecordKind kScholarshipKind;

}  // namespace oak
