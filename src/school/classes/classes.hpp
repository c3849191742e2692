// The organisation's classes in "school_classes": the list, the kind whose
// life creates, updates and deletes them, and the starter classes of a level
// from the templates. Thread-safe; every
// write is one read-modify-write of the collection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "json/json.hpp"
#include "core/app_state.hpp"
#include "record_life/record_life.hpp"

namespace oak {

// Filtered by the exact level text when given ("primary" also keeps classes
// without a level), each answered with its normalised level, ordered by level
// then name, with the fee it charges this term (`feeThisTerm`) and any other
// fee set for the next term (`feeToCome` {termId, termLabel, feesPerTerm}, or null).
Result<json::array> list_classes(const AppState& app, std::string_view org_id,
                                 std::optional<std::string> education_level);

// The member of a class patch naming the term a fee set in it stands from
// (the current term or the next; without it, the current): read and dropped
// by the update, never stored.
inline constexpr std::string_view kClassFeeTermKey = "feeFromTermId";

// Classes. A create fails with "Invalid class payload" or the settings' or
// the store's text; an update with "Invalid class patch"; an update or delete
// with "Class not found".
extern const RecordKind kClassKind;

// Creates the template classes of the level that the organisation does not
// have yet (by lower-cased name); gives how many were created.
Result<std::uint64_t> create_classes_from_templates(const AppState& app, std::string_view org_id,
                                                    std::string_view education_level);

}  // namespace oak
