/*
 * Judges invoices by stored figures against one fixed moment, and writes nothing to the store. A
 * read builds a single InvoiceStatusDay and passes it for each invoice, so one list never mixes
 * two dates. The day keeps only a pointer to the settings, which must outlive it.
 */
#include "school/fees/invoice_status_now.hpp"

#include <optional>

#include "core/clock.hpp"
#include "school/fee_balances/fee_book.hpp"
#include "school/fees/fee_invoice_status.hpp"

namespace oak {

InvoiceStatusDay invoice_status_day(const json::object* settings, std::int64_t now_ms) {
  return {.settings = settings, .now_ms = now_ms, .today = millis_to_iso_string(now_ms).substr(0, 10)};
}

template <MemberReader Invoice>
std::string invoice_status_now(const Invoice& invoice, const InvoiceStatusDay& day) {
  if (invoice.text("status") == std::optional<std::string_view>("cancelled")) return "cancelled";
  // An unflagged invoice skips the term lookup; a flagged one without a termId is looked up with
  // empty text.
  const bool to_come = invoice.flag(kFiguredToComeKey) &&
                       names_term_to_come(day.settings, invoice.text("termId").value_or(""), day.now_ms);
  return fee_invoice_status_on(invoice.money("amount"), invoice.money("paidAmount"), invoice.text("dueDate"),
                               day.today, to_come);
}
// The template's body lives here, so a further reader type needs its own line.
template std::string invoice_status_now(const ValueMembers&, const InvoiceStatusDay&);
template std::string invoice_status_now(const IndexedMembers&, const InvoiceStatusDay&);

void give_status_now(json::array& invoices, const InvoiceStatusDay& day) {
  for (json::value& invoice : invoices) {
    if (!invoice.is_object()) continue;
    std::string status = invoice_status_now(ValueMembers(invoice), day);
    invoice.get_object()["status"] = std::move(status);
  }
}

}  // namespace oak
