// What the till put into invoices stored before an invoice kept the amount
// typed on it apart (`paidByHand`) or the till's own part (`settledAmount`).
// The till has always named each payment on the invoices it paid into
// (`paymentIds`), so that money is read back from them: each invoice's paid
// amount is shared among the payments it names, in the order they paid in
// (earliest due invoice first), none taking more than its own amount; the
// rest of its paid amount was typed by hand. Pure; thread-safe.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "money/conversion.hpp"

namespace oak {

// By invoice id: the till's money in each such invoice of `invoices` (the
// pupil's own) that names payments of `payments`.
std::unordered_map<std::string, double> legacy_till_money(const std::vector<const IndexedMembers*>& invoices,
                                                          const std::vector<const IndexedMembers*>& payments,
                                                          const ReportingCurrency& school);

}  // namespace oak
