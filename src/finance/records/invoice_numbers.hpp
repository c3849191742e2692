// An invoice number is the school's own: no two of a school's general
// invoices are posted under one reference (their ledger entries are kept
// under it), while another school may use it. One number is what the
// ledger's reference reads (accounting/posting_rules.hpp,
// posted_invoice_reference): the `invoiceId` text byte for byte (not trimmed,
// letter case kept, as the journal compares it), and for an invoice whose
// number is not a text (a JSON number, null) its `_id`, which a text number
// may not take either. The checks run inside the invoices' hold, so two
// writes can never both take one number. Thread-safe.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// The members the checks read from the held invoices.
inline constexpr std::string_view kInvoiceNumberFields[] = {"invoiceId", "_id"};

// A new invoice: fails with "Invoice number <number> is already in use" when
// another invoice of the school is posted under its reference.
Status check_new_invoice_number(const HeldRecords& held, json::object& invoice);

// An update: the same when it gives the invoice a reference it did not have.
Status check_renumbered_invoice(const HeldRecords& held, json::object& invoice);

}  // namespace oak
