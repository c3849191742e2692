// The organisation's fee catalogue ("school_fee_structures"): named fees of
// one fee type and an amount, offered by the fees page to fill new invoices.
// Nothing else reads them; `active` is shown, never acted on. Thread-safe.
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

// By exact `educationLevel` when the filter gives one other than "all";
// ordered by name (byte order, stable).
Result<json::array> list_fee_structures(const AppState& app, const Caller& caller,
                                        const std::optional<StructureFilters>& filters);

// The record kind the command rows bind.
// {_id, orgId, name (trimmed), feeType, amount (floating point), active,
// recordedBy, createdAt, updatedAt, then educationLevel, classId, className,
// term, notes, frequency when given and not null}. Create: "Invalid fee
// structure payload", "name is required", "feeType is required", "amount must
// be >= 0". Delete: "Fee structure not found". Update: copies the patch except `_id`, `orgId`, `createdAt` and `recordedBy`. Fails
// with "Invalid patch", "Invalid feeType", "Fee structure not found" or the
// store's text.
extern const RecordKind kFeeStructureKind;

}  // namespace oak
