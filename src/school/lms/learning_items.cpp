/*
 * Describes a learning item as data and leaves the storing to the shared record code. kItemKind
 * gathers the field rules, optional keys and patch checks, and the list and the figures both read
 * their records through it.
 */
#include "school/lms/learning_items.hpp"

#include <array>

#include "lists/filters.hpp"
#include "lists/orderings.hpp"
#include "record_life/record_counts.hpp"
#include "record_life/record_life.hpp"

namespace oak {
namespace {

// These values serve creation, patching and, for the kinds, the figures, so an added kind is
// accepted and counted together. The creation message and the patch of array sizes must be changed
// by hand.
constexpr std::array<std::string_view, 5> kItemKinds = {"course", "assignment", "quiz", "forum", "material"};
constexpr std::array<std::string_view, 3> kItemStatuses = {"draft", "published", "closed"};

constexpr std::array<PayloadField, 3> kItemFields = {{
    {.key = "title", .rule = PayloadRule::trimmed_text, .message = "title is required"},
    {.key = "kind",
     .rule = PayloadRule::one_of,
     .message = "kind must be course, assignment, quiz, forum, or material",
     .values = kItemKinds},
    {.key = "status", .rule = PayloadRule::one_of_or_default, .values = kItemStatuses, .fallback = "draft"},
}};
constexpr std::array<PatchEnumeration, 2> kItemPatch = {{
    {"kind", kItemKinds, "Invalid LMS kind"},
    {"status", kItemStatuses, "Invalid LMS status"},
}};
constexpr std::array<std::string_view, 10> kItemOptional = {"description", "classId",  "className",  "subjectId",
                                                            "subjectName", "dueDate",  "maxScore",   "contentUrl",
                                                            "educationLevel", "notes"};

}  // namespace

// Stands outside the unnamed namespace because the header declares it extern and the command rows
// take it as a template argument.
const RecordKind kItemKind{
    .collection = kSchoolLms,
    .word = "LMS item",
    .payload_message = "Invalid LMS payload",
    .patch_message = kInvalidPatchText,
    .shape = CreateShape::from_fields,
    .fields = kItemFields,
    .optional_keys = kItemOptional,
    .patch_enumerations = kItemPatch,
};

Result<json::array> list_learning_items(const AppState& app, const Caller& caller,
                                        const std::optional<LmsFilters>& filters) {
  return filtered_in_order(list_records(app, caller, kItemKind), filters, sort_by_updated_at_desc,
                           match_kind_status_filters, &LmsFilters::kind, &LmsFilters::status);
}

Result<json::object> learning_stats(const AppState& app, const Caller& caller) {
  OAK_ASSIGN_OR_RETURN(json::array items, list_records(app, caller, kItemKind));
  // The figures overlap: one published quiz adds 1 to `total`, `quiz` and `published` alike, so
  // they don't sum to the total.
  json::object stats = total_and_counts(items, "kind", kItemKinds);
  stats["published"] = count_with_text(items, "status", "published");
  return stats;
}

}  // namespace oak
