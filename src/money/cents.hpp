// Rounding of money to cents, the one rule every figure stored or posted in
// cents follows. Pure, thread-safe.
#pragma once

#include <cmath>
#include <cstdint>

namespace oak {

// `amount` × 100 rounded half away from zero, ÷ 100. The product is rounded
// as the double it is, so 1.005 gives 1.0 (its product is 100.4999...).
inline double round_to_cents(double amount) { return std::round(amount * 100.0) / 100.0; }

// The same amount in whole cents: `amount` × 100 rounded by the same rule, so
// round_to_cents(a) is to_cents(a) / 100. For an amount that fits to the cent
// (money/money_amount.hpp); compare money in these, never doubles with ==.
inline std::int64_t to_cents(double amount) { return static_cast<std::int64_t>(std::round(amount * 100.0)); }

}  // namespace oak
