/*
 * Stores an invoice's typed part beside the rest of its paid amount, which stops at 0 when `typed`
 * is larger.
 */
#include "school/fee_balances/typed_on_invoice.hpp"

#include "json/json_members.hpp"
#include "money/cents.hpp"

namespace oak {

void keep_typed_part(json::object& invoice, double typed) {
  const double paid = money_member(invoice, "paidAmount");
  invoice["paidByHand"] = round_to_cents(typed);
  invoice["figuredPaid"] = paid;
  invoice["settledAmount"] = round_to_cents(std::max(paid - typed, 0.0));
}

}  // namespace oak
