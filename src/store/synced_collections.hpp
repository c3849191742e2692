// The synchronised collections: the ones whose changes are queued for the
// remote database and whose local changes raise a record's `version`, in the
// fixed order push and pull runs walk them. Thread-safe: constant data.
#pragma once

#include <span>
#include <string_view>

namespace oak {

// The 47 synchronised collections in their fixed order.
std::span<const std::string_view> synced_collections();
bool is_synced_collection(std::string_view collection);

}  // namespace oak
