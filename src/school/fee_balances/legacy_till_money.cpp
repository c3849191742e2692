#include "school/fee_balances/legacy_till_money.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "json/json_members.hpp"
#include "school/fee_balances/fee_balance.hpp"

namespace oak {
namespace {

// What a payment may have put into invoices, at most: a service payment's
// recorded `invoiceApplied`, else its amount (unbounded when no usable rate
// converts it); money handed back is on no invoice.
double room_of(const IndexedMembers& payment, const ReportingCurrency& school) {
  if (takes_money_back(payment)) return 0;
  if (const std::optional<double> applied = payment.number("invoiceApplied")) return std::max(*applied, 0.0);
  const std::optional<double> amount = signed_payment_amount(payment, school);
  return amount ? std::fabs(*amount) : std::numeric_limits<double>::infinity();
}

// The part of an invoice's paid amount the payments it names may hold: the
// till's own record of it when the invoice keeps one, else the whole.
double till_part_at_most(const IndexedMembers& invoice) {
  const double paid = invoice.money("paidAmount");
  if (const std::optional<double> typed = invoice.number("paidByHand")) return std::max(paid - *typed, 0.0);
  if (const std::optional<double> settled = invoice.number("settledAmount")) return std::max(*settled, 0.0);
  return paid;
}

}  // namespace

std::unordered_map<std::string, double> legacy_till_money(const std::vector<const IndexedMembers*>& invoices,
                                                          const std::vector<const IndexedMembers*>& payments,
                                                          const ReportingCurrency& school) {
  std::unordered_map<std::string, double> money;
  const auto is_legacy = [](const IndexedMembers* invoice) {
    return !invoice->has("paidByHand") && !invoice->has("settledAmount") && invoice->non_empty_array("paymentIds");
  };
  if (std::none_of(invoices.begin(), invoices.end(), is_legacy)) return money;
  std::unordered_map<std::string, double> rooms;
  for (const IndexedMembers* payment : payments) {
    if (std::optional<std::string> id = payment->id("_id")) rooms.emplace(std::move(*id), room_of(*payment, school));
  }

  // The invoices in the order the till filled them: earliest due first, undated last.
  std::vector<const IndexedMembers*> ordered(invoices.begin(), invoices.end());
  std::stable_sort(ordered.begin(), ordered.end(), [](const IndexedMembers* a, const IndexedMembers* b) {
    const std::string_view left = a->text("dueDate").value_or("");
    const std::string_view right = b->text("dueDate").value_or("");
    if (left.empty() != right.empty()) return right.empty();
    return left < right;
  });
  for (const IndexedMembers* invoice : ordered) {
    if (!invoice->non_empty_array("paymentIds")) continue;
    const json::value ids = invoice->member("paymentIds").value();
    double held = till_part_at_most(*invoice);
    double taken = 0;
    for (const json::value& named : ids.get_array()) {
      if (held <= 0) break;
      if (!named.is_string()) continue;
      const auto found = rooms.find(std::string(named.get_string()));
      if (found == rooms.end()) continue;
      const double take = std::min(found->second, held);
      found->second -= take;
      held -= take;
      taken += take;
    }
    if (is_legacy(invoice)) money[invoice->id("_id").value_or("")] = taken;
  }
  return money;
}

}  // namespace oak
