// Rounding of money to cents, the one rule every figure stored or posted in
// cents follows. Pure, thread-safe.
#pragma once

#include <cmath>

namespace oak {

// `amount` × 100 rounded half away from zero, ÷ 100. The product is rounded
// as the double it is, so 1.005 gives 1.0 (its product is 100.4999...).
inline double round_to_cents(double amount) { return std::round(amount * 100.0) / 100.0; }

}  // namespace oak
