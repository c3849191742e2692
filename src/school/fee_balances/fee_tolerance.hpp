// The tolerance of the fee office's money.
#pragma once

namespace oak {

// Money closer than this to fully paid counts as paid, everywhere in fees.
inline constexpr double kFeeTolerance = 0.001;

}  // namespace oak
