// The one form a side effect that must never fail its command (a mirror, a
// posting, an audit entry, a password re-hash) reports its failure in.
// Thread-safe: one write to standard error.
#pragma once

#include <string_view>

namespace oak {

// Writes "[area] what: error" as one line on standard error.
void report_side_effect_failure(std::string_view area, std::string_view what, std::string_view error);

}  // namespace oak
