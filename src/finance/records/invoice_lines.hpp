// A general invoice's figures agree with its lines: each line's unit price
// and total are money (money/money_amount.hpp), a line's total is its
// quantity × unit price rounded to the cent (as the finance page works it
// out), and the invoice's `subtotal` and `total`, when it carries lines, are
// what its lines make: the sum of their totals, plus its `tax` for the
// total. A line carries no tax or discount of its own. Pure; thread-safe.
#pragma once

#include "base/result.hpp"
#include "json/json.hpp"

namespace oak {

// Fails with the field's money text, "Line <n>: total must be its quantity ×
// unit price, to the cent", "subtotal must be the sum of the lines' totals,
// to the cent" or "total must be the sum of the lines' totals and the tax,
// to the cent". An invoice with no `lines` array is left as it is.
Status check_invoice_lines(const json::object& invoice);

// Whether a patch changes what check_invoice_lines reads.
bool touches_invoice_lines(const json::object& patch);

}  // namespace oak
