// The part of an invoice's paid amount typed by hand, as this build keeps it
// (`paidByHand`) and as the previous release reads it: the paid amount less
// the part its till put in (`settledAmount`). This build writes beside its
// figures the paid amount it wrote (`figuredPaid`) and, as `settledAmount`,
// the part of it not typed. The previous release moves the paid amount and
// that part together when its till pays in or takes back, and the paid
// amount alone when one is typed on it: so what a device of that release
// typed after this build wrote the invoice is how far the paid amount less
// `settledAmount` moved from what this build wrote. Pure; thread-safe.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

#include "json/json.hpp"
#include "json/member_readers.hpp"
#include "school/fee_balances/fee_tolerance.hpp"

namespace oak {

// What a device of the previous release typed on the invoice (or, below 0,
// took back of the typed part) since this build last wrote it; none when
// nothing was, or this build never wrote its figures.
template <MemberReader Invoice>
std::optional<double> typed_since_written(const Invoice& invoice) {
  const std::optional<double> hand = invoice.number("paidByHand");
  const std::optional<double> written = invoice.number("figuredPaid");
  if (!hand || !written) return std::nullopt;
  const double shown_typed = std::min(std::max(*hand, 0.0), *written);
  const double typed_now = invoice.money("paidAmount") - invoice.number("settledAmount").value_or(0);
  const double moved = typed_now - shown_typed;
  if (std::fabs(moved) <= kFeeTolerance) return std::nullopt;
  return moved;
}

// Writes `typed` as the invoice's typed part, the paid amount as it stands
// and the part of it not typed, so both releases read `typed` from it.
void keep_typed_part(json::object& invoice, double typed);

}  // namespace oak
