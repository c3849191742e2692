/*
 * Matches payments to invoices and adds up money over JSON values the caller has already loaded.
 * Invoice settlement takes two steps: the completed payments naming the invoice are summed, and
 * that sum is then weighed against the invoice's total. Cash-office flows are a separate path,
 * filtered by type and then by date before an amount is converted.
 */
#include "finance/finance_sums.hpp"

#include <algorithm>
#include <cmath>

#include "json/json_members.hpp"
#include "finance/finance_values.hpp"

namespace oak {
namespace {

constexpr double kSettlementTolerance = 0.001;

}  // namespace

bool matches_invoice_key(const json::value& invoice, std::string_view key) {
  return id_member(invoice, "_id") == key || id_member(invoice, "invoiceId") == key;
}

bool payment_matches_invoice(const json::value& payment, std::string_view key) {
  return id_member(payment, "invoiceId") == key;
}

double sum_completed_invoice_payments(const json::array& payments, const json::value& invoice) {
  std::optional<std::string> document_key = id_member(invoice, "_id");
  const json::value* number = member_of(invoice, "invoiceId");
  std::optional<std::string> number_key = number != nullptr ? id_value(*number) : std::nullopt;
  double paid = 0.0;
  for (const json::value& payment : payments) {
    if (!text_field_equals(payment, "status", "completed")) continue;
    // Joining the two keys with || counts a payment once even when `_id` and `invoiceId` hold the
    // same text; each optional is tested before it is dereferenced.
    const bool names_invoice = (document_key && payment_matches_invoice(payment, *document_key)) ||
                               (number_key && payment_matches_invoice(payment, *number_key));
    if (names_invoice) paid += stored_amount(payment, "amount").value_or(0.0);
  }
  return paid;
}

bool invoice_is_settled(const json::value& invoice, double paid) {
  std::optional<double> total = number_value(member_of(invoice, "total"));
  // The negated comparison refuses a NaN total too.
  if (!total || !(*total > 0)) return false;
  // With a total of 100, a paid sum of 99.9995 settles the invoice and 99.99 does not.
  return paid >= *total - kSettlementTolerance;
}

double sum_cashier_flows(const json::array& transactions, std::span<const std::string_view> types,
                         const Period& period, double factor, const ReportingCurrency& reporting) {
  double sum = 0.0;
  for (const json::value& transaction : transactions) {
    std::optional<std::string_view> type = text_member(transaction, "type");
    if (!type || std::find(types.begin(), types.end(), *type) == types.end()) continue;
    std::optional<std::int64_t> instant = cash_transaction_instant(transaction);
    if (!instant || !period.contains(*instant)) continue;
    sum += factor * record_magnitude_in(transaction, "amount", reporting).value_or(0.0);
  }
  return sum;
}

}  // namespace oak
