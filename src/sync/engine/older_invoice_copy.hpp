// An invoice a device of the previous release changed after this build wrote
// it. That release keeps one paid amount (the till's part and what was typed
// by hand together) and leaves `paidByHand` as this build last wrote it, so a
// paid amount it set by hand would be lost when this build writes the
// invoice's figures by its rule. When the older copy wins, the part it typed
// is read back from it. Pure; thread-safe.
#pragma once

#include <optional>

#include "json/json.hpp"

namespace oak {

// `winner` (the older release's `remote` copy, chosen over this build's
// `local` one) with its `paidByHand` read from its paid amount: that amount
// less the till's part this build wrote (`local`'s paid amount less its typed
// part). Only when `remote` was written over `local` as it stands (the same
// version) and names no payment `local` does not (its own till put no money
// in); none otherwise, when nothing is read back.
std::optional<json::value> with_typed_part_of_older_copy(const json::value& local, const json::value& remote,
                                                         const json::value& winner);

}  // namespace oak
