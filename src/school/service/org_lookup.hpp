// Lookups of single documents of the caller's organisation. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

inline constexpr std::string_view kSchoolStudents = "school_students";
inline constexpr std::string_view kSchoolClasses = "school_classes";

// The organisation's document of `collection` whose `_id` is `id`; none when
// there is none or the collection cannot be read.
std::optional<json::object> find_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                              std::string_view id);

// Documents by their `_id` text; a later document with the same id wins.
std::unordered_map<std::string, const json::object*> index_by_id(const json::array& documents);

// The text of `key`, or the empty text when it is missing or not a text.
std::string_view text_or_empty(const json::value& document, std::string_view key);

}  // namespace oak
