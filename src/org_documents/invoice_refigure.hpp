// A fee invoice's stored figures (`paidAmount`, `status`, `paidByHand`) are
// its pupil's fee account's, and the account reads the pupil's charges too:
// its class and status history, the classes' fees, the school's terms. The
// school core's commands that change one of those stand below the fee
// office, so the fee office hands its rewrite of the invoices down once,
// when the command table is built (lib/commands.cpp), and they call it after
// their change, in the same commit. Thread-safe: the step is set before the
// first command and only read after.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "core/app_state.hpp"

namespace oak {

// Writes the invoices of `student_id`'s account, or of every pupil of the
// school, as the account reads them now.
using InvoiceRefigure = Status (*)(const AppState& app, std::string_view org_id,
                                   std::optional<std::string_view> student_id);

void set_invoice_refigure(InvoiceRefigure step);

// Runs the step; nothing when none is set (the school core alone keeps no
// invoices). Fails with the step's text, and then nothing is written.
Status refigure_invoices(const AppState& app, std::string_view org_id,
                         std::optional<std::string_view> student_id = std::nullopt);

}  // namespace oak
