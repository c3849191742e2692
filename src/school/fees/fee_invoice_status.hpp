// The status rule of a fee invoice, the invoice statuses and the fee types.
// A stored status is a snapshot: it is computed when an invoice is created,
// updated or paid into, never again when a due date passes; the reads give
// the status as of now (invoice_status_now.hpp). Pure functions; thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "school/fee_balances/fee_tolerance.hpp"

namespace oak {

// "pending", "overdue", "partial" or "paid". Nothing paid: "overdue" when the
// due date text sorts byte-wise before today's "YYYY-MM-DD" (dates compare as
// text), else "pending". Something paid: "partial" while more than the
// tolerance is outstanding, else "paid". An invoice filed under a term that
// has not begun (`term_to_come`) owes nothing before that term begins, so it
// is never "overdue" then, whatever its due date.
std::string fee_invoice_status(double amount, double paid, std::optional<std::string_view> due_date,
                               bool term_to_come = false);

// The same rule on a given day, for callers that hold the day already.
std::string fee_invoice_status_on(double amount, double paid, std::optional<std::string_view> due_date,
                                  std::string_view today, bool term_to_come = false);

// The five statuses a stored invoice may carry ("cancelled" only when given).
bool is_invoice_status(std::string_view status);
// The statuses a payment may still go into.
bool is_open_invoice_status(std::string_view status);

// The eight fee types, compared exactly: "tuition", "registration",
// "examination", "library", "transport", "hostel", "graduation", "misc".
bool is_fee_type(std::string_view fee_type);

}  // namespace oak
