// Documents found by their `_id` (text or $oid form) in an in-memory list.
// Pure; thread-safe.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "json/json.hpp"

namespace oak {

// The document is an object whose `_id` reads as exactly `id`.
bool has_document_id(const json::value& document, std::string_view id);

// The first document with `id`, as a pointer into `documents`, or null.
const json::value* find_by_id(const json::array& documents, std::string_view id);
json::value* find_by_id(json::array& documents, std::string_view id);
// Its zero-based position.
std::optional<std::size_t> position_by_id(const json::array& documents, std::string_view id);
// The first document with `id`, moved out of `documents` (which is consumed).
std::optional<json::value> find_document_with_id(json::array documents, std::string_view id);
// Removes every document with `id`, keeping the order of the rest; gives the
// number removed.
std::size_t remove_document_by_id(json::array& documents, std::string_view id);

}  // namespace oak
