// Lookups of single documents of the caller's organisation. Thread-safe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "store/collection_names.hpp"

namespace oak {


// The organisation's document of `collection` whose `_id` is `id`; none when
// there is none or the collection cannot be read.
std::optional<json::object> find_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                              std::string_view id);
// The same for a figure that must not stand on a file it cannot read: none
// when there is no such document; fails with the store's text.
Result<std::optional<json::object>> read_org_document(const AppState& app, std::string_view collection,
                                                      std::string_view org_id, std::string_view id);

// A student's name (first and last name joined by one blank, trimmed) and
// number, each the empty text when missing or not a text: the copy that
// loans and allocations keep of their student.
struct StudentSnapshot {
  std::string name;
  std::string number;
};
// None when the organisation has no such student or the students cannot be read.
std::optional<StudentSnapshot> lookup_student_snapshot(const AppState& app, std::string_view org_id,
                                                       std::string_view student_id);

// Where the first document with `id` stands in a whole collection, when it
// belongs to the organisation; none otherwise (another school's record is
// not found).
std::optional<std::size_t> org_position_by_id(const json::array& documents, std::string_view org_id,
                                              std::string_view id);

// Documents by their `_id` text; a later document with the same id wins.
std::unordered_map<std::string, const json::object*> index_by_id(const json::array& documents);

}  // namespace oak
