/*
 * Works out how much invoice money came from service payments that keep no record of it. Every
 * payment with an id gets a room, the most it can have put in; the invoices are then walked by due
 * date, each drawing its till money from the rooms of the payments it names. The rooms are shared
 * by the whole walk, so what one invoice takes is gone for the next, and the order changes the
 * result.
 */
#include "school/fee_balances/service_payment_money.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "json/json_members.hpp"
#include "school/fee_balances/fee_balance.hpp"
#include "school/fee_balances/fee_book.hpp"

namespace oak {
namespace {

// What a payment may have put into invoices, at most.
struct PaymentRoom {
  double room = 0;
  bool unrecorded_service = false;  // a service payment without `invoiceApplied`
};

bool is_unrecorded_service(const IndexedMembers& payment) {
  return !takes_money_back(payment) && !counts_toward_term_fees(payment) && !payment.number("invoiceApplied");
}

// `invoiceApplied` is looked at for service payments only; a school-fee payment is bounded by its
// amount even when it has that member.
PaymentRoom room_of(const IndexedMembers& payment, const ReportingCurrency& school) {
  PaymentRoom out;
  if (takes_money_back(payment)) return out;  // money handed back is on no invoice
  if (!counts_toward_term_fees(payment)) {
    if (const std::optional<double> applied = payment.number("invoiceApplied")) {
      out.room = std::max(*applied, 0.0);
      return out;
    }
    out.unrecorded_service = true;
  }
  // A payment no usable rate converts is bounded by the invoices alone.
  const std::optional<double> amount = signed_payment_amount(payment, school);
  // An infinite room stays infinite after each subtraction, so such a payment can fill every
  // invoice that names it.
  out.room = amount ? std::fabs(*amount) : std::numeric_limits<double>::infinity();
  return out;
}

}  // namespace

std::unordered_map<std::string, double> unrecorded_service_money(const std::vector<const IndexedMembers*>& invoices,
                                                                 const std::vector<const IndexedMembers*>& payments,
                                                                 const ReportingCurrency& school) {
  std::unordered_map<std::string, double> money;
  if (std::none_of(payments.begin(), payments.end(), [](const IndexedMembers* payment) {
        return is_unrecorded_service(*payment);
      })) {
    return money;
  }
  std::unordered_map<std::string, PaymentRoom> rooms;
  for (const IndexedMembers* payment : payments) {
    // Of payments sharing an id, the first keeps its room, as emplace does not overwrite.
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
    double held = settled_amount_of(*invoice);
    for (const json::value& named : ids.get_array()) {
      if (held <= 0) break;
      if (!named.is_string()) continue;
      const auto found = rooms.find(std::string(named.get_string()));
      if (found == rooms.end()) continue;
      // With rooms of 60 for a school-fee payment and 50 for an unrecorded service payment, an
      // invoice holding 100 takes 60, then 40; the service payment is credited 40 and keeps 10 for
      // later invoices.
      const double take = std::min(found->second.room, held);
      found->second.room -= take;
      held -= take;
      if (found->second.unrecorded_service) money[found->first] += take;
    }
  }
  return money;
}

}  // namespace oak
