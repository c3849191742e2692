// The library's collections and the two readings of a book's counts that
// lending, returning and the catalogue share. Pure; thread-safe.
#pragma once

#include <cstdint>
#include <string_view>

#include "json/json.hpp"
#include "db/collection_names.hpp"

namespace oak {


// Brings `copies` to at least 1 (1 when not an integer) and `available` into
// 0 .. copies (copies when not an integer), as every catalogue write leaves them.
void normalise_book_counts(json::object& book);

// One copy back on the shelf: `available` + 1, never above `copies` (1 when
// not an integer); `updatedAt` renewed.
void give_copy_back(json::object& book);

}  // namespace oak
