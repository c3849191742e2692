// The names other academic records copy beside an id: a class's or a
// subject's `name` in the organisation's own documents. No access check of
// their own (the calling command made it). Thread-safe; each call reads the
// collection afresh and never fails: an unreadable collection holds no match.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app_state.hpp"
#include "json/json.hpp"
#include "store/collection_names.hpp"

namespace oak {


// The `name` text of the organisation's class with `_id` = class_id (text or
// $oid form), the empty text included; nothing when there is none or its name
// is not a text.
std::optional<std::string> lookup_class_name(const AppState& app, std::string_view org_id, std::string_view class_id);

// The same for a subject in "school_subjects".
std::optional<std::string> lookup_subject_name(const AppState& app, std::string_view org_id,
                                               std::string_view subject_id);

enum class LinkedRecord { klass, subject };  // `classId`/`className`, `subjectId`/`subjectName`

// A create's link: when `input` names a non-empty id text, the id and, when
// the lookup finds it, the name are appended to `document`.
void copy_linked_name(const AppState& app, std::string_view org_id, const json::object& input, LinkedRecord link,
                      json::object& document);

// An update's links: for each of the class and the subject whose id the
// merged record holds as text, a name found replaces the stored one; an
// unknown id leaves the stored name as it is.
void refresh_linked_names(const AppState& app, std::string_view org_id, json::object& merged);

}  // namespace oak
