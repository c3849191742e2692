// An invoice number is the school's own: no two of a school's general
// invoices carry one number (their ledger entries are kept under it), while
// another school may use it. The checks run inside the invoices' hold, so two
// writes can never both take one number. A number that is not a text (none
// or null) claims nothing: such an invoice is kept under its `_id`.
// Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "store_util/record_life.hpp"

namespace oak {

// The member the checks read from the held invoices.
inline constexpr std::string_view kInvoiceNumberField[] = {"invoiceId"};

// A new invoice: fails with "Invoice number <number> is already in use" when
// another invoice of the school carries its number.
Status check_new_invoice_number(const HeldRecords& held, json::object& invoice);

// An update: the same when it gives the invoice a number it did not carry.
Status check_renumbered_invoice(const HeldRecords& held, json::object& invoice);

}  // namespace oak
