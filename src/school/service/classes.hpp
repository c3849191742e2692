// The organisation's classes in "school_classes": list, create, update,
// delete, and the starter classes of a level from the templates. Each takes
// the caller's organisation as the access check gave it. Thread-safe; every
// write is one read-modify-write of the collection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"

namespace oak {

// Filtered by the exact level text when given ("primary" also keeps classes
// without a level), each answered with its normalised level, ordered by level
// then name.
Result<json::array> list_classes(const AppState& app, std::string_view org_id,
                                 std::optional<std::string> education_level);

// Fails with "Invalid class payload" or the settings' or the store's text.
Result<json::object> create_class(const AppState& app, std::string_view org_id, const json::value& input);

// Fails with "Invalid class patch", "Class not found" or the store's text.
Status update_class(const AppState& app, std::string_view org_id, std::string_view class_id, const json::value& patch);

// Fails with "Class not found" or the store's text.
Status delete_class(const AppState& app, std::string_view org_id, std::string_view class_id);

// Creates the template classes of the level that the organisation does not
// have yet (by lower-cased name); gives how many were created.
Result<std::uint64_t> create_classes_from_templates(const AppState& app, std::string_view org_id,
                                                    std::string_view education_level);

}  // namespace oak
