/*
 * Derives an invoice's status from its amount, paid sum and due date, and checks status and fee
 * type texts against fixed lists. The rule never gives "cancelled", so callers have to set and
 * keep that one themselves.
 */
#include "school/fees/fee_invoice_status.hpp"

#include <algorithm>
#include <array>

#include "core/clock.hpp"

namespace oak {
namespace {

constexpr std::array<std::string_view, 5> kInvoiceStatuses = {"pending", "partial", "paid", "overdue", "cancelled"};
constexpr std::array<std::string_view, 8> kFeeTypes = {"tuition", "registration", "examination", "library",
                                                       "transport", "hostel", "graduation", "misc"};

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& texts, std::string_view text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace

std::string fee_invoice_status_on(double amount, double paid, std::optional<std::string_view> due_date,
                                  std::string_view today, bool term_to_come) {
  // Paid money is looked at before the date, so a part-paid invoice past its due date is
  // "partial", not "overdue".
  if (paid <= 0) {
    if (term_to_come || !due_date || due_date->empty()) return "pending";
    // Due on 2024-05-10, an invoice is still "pending" that day and "overdue" from 2024-05-11.
    return *due_date < today.substr(0, 10) ? "overdue" : "pending";
  }
  return paid + kFeeTolerance < amount ? "partial" : "paid";
}

std::string fee_invoice_status(double amount, double paid, std::optional<std::string_view> due_date,
                               bool term_to_come) {
  // Only an unpaid invoice owed now with a due date needs today's date.
  if (paid > 0 || term_to_come || !due_date || due_date->empty()) {
    // The rule returns before it reads the day in exactly these cases; the two conditions have to
    // change together.
    return fee_invoice_status_on(amount, paid, due_date, "", term_to_come);
  }
  return fee_invoice_status_on(amount, paid, due_date, today_date_text());
}

bool is_invoice_status(std::string_view status) { return one_of(kInvoiceStatuses, status); }

bool is_open_invoice_status(std::string_view status) {
  return status == "pending" || status == "partial" || status == "overdue";
}

bool is_fee_type(std::string_view fee_type) { return one_of(kFeeTypes, fee_type); }

}  // namespace oak
