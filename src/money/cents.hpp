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

// Whether `amount` is a whole number of cents within the error of its
// double: a millionth of a cent, or a few units of the last place of a large
// amount (0.1 + 0.2 is 30 cents; 0.001 is no number of cents).
inline bool is_whole_cents(double amount) {
  const double cents = amount * 100.0;
  return std::fabs(cents - std::round(cents)) <= std::fmax(1e-6, std::fabs(cents) * 1e-15);
}

}  // namespace oak
