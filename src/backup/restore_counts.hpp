// What a restore did with each record or account of a backup: added, skipped
// (already there) or refused (not one this restore may bring in). Every
// record of the file is one of the three. Plain data.
#pragma once

#include <cstdint>

#include "json/json.hpp"

namespace oak {

struct RestoreCounts {
  std::uint64_t added = 0;
  std::uint64_t skipped = 0;
  std::uint64_t refused = 0;

  RestoreCounts& operator+=(const RestoreCounts& more) {
    added += more.added;
    skipped += more.skipped;
    refused += more.refused;
    return *this;
  }
  // {added, skipped, refused}
  json::object to_json() const { return {{"added", added}, {"skipped", skipped}, {"refused", refused}}; }
};

}  // namespace oak
