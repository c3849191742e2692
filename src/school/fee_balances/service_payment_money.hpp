// What a pupil's service payments (transport, uniform) stored without
// `invoiceApplied` put into its invoices. The till has always named each
// payment on the invoices it paid into (`paymentIds`), so that money is read
// back from them: each invoice's till money is shared among the payments it
// names, in the order they paid in, none taking more than its own amount
// (school-fee payments take their share first in their turn, so no money is
// counted for two payments). Pure; thread-safe.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/conversion.hpp"

namespace oak {

// By payment id: what each such payment of `payments` put into `invoices`
// (the pupil's own); a payment that names no invoice is not in it.
std::unordered_map<std::string, double> unrecorded_service_money(const std::vector<const IndexedMembers*>& invoices,
                                                                 const std::vector<const IndexedMembers*>& payments,
                                                                 const ReportingCurrency& school);

}  // namespace oak
