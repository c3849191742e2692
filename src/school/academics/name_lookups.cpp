/*
 * Finds the display name behind a class or subject id and writes it beside that id in another
 * record. Both public lookups go through one search over the organisation's documents, differing
 * in the collection they read. The two linking functions pick their keys and lookup from a
 * LinkedRecord, so create and update treat classes and subjects alike.
 */
#include "school/academics/name_lookups.hpp"

#include "core/documents_by_id.hpp"
#include "school/lookups/org_lookup.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {
namespace {

// A failed read, an unknown id, a non-object document and a non-text name all end as nullopt, so
// callers cannot tell them apart.
std::optional<std::string> lookup_name(const AppState& app, std::string_view collection, std::string_view org_id,
                                       std::string_view id) {
  auto documents = list_org_documents(app, collection, org_id);
  if (!documents) return std::nullopt;
  const json::value* found = find_by_id(*documents, id);
  if (found == nullptr || !found->is_object()) return std::nullopt;
  const json::value* name = found->get_object().if_contains("name");
  if (name == nullptr || !name->is_string()) return std::nullopt;
  // The text is copied out because `documents`, which owns it, ends with this call.
  return std::string(name->get_string());
}

}  // namespace

std::optional<std::string> lookup_class_name(const AppState& app, std::string_view org_id, std::string_view class_id) {
  return lookup_name(app, kSchoolClasses, org_id, class_id);
}

std::optional<std::string> lookup_subject_name(const AppState& app, std::string_view org_id,
                                               std::string_view subject_id) {
  return lookup_name(app, kSchoolSubjects, org_id, subject_id);
}

namespace {

struct LinkKeys {
  std::string_view id;
  std::string_view name;
  std::optional<std::string> (*lookup)(const AppState&, std::string_view, std::string_view);
};

// Whatever is not klass is taken as a subject, so a third LinkedRecord needs its own branch here.
LinkKeys keys_of(LinkedRecord link) {
  if (link == LinkedRecord::klass) return {"classId", "className", &lookup_class_name};
  return {"subjectId", "subjectName", &lookup_subject_name};
}

}  // namespace

void copy_linked_name(const AppState& app, std::string_view org_id, const json::object& input, LinkedRecord link,
                      json::object& document) {
  const LinkKeys keys = keys_of(link);
  const json::value* id = input.if_contains(keys.id);
  if (id == nullptr || !id->is_string() || id->get_string().empty()) return;
  document[keys.id] = *id;
  // The id was stored first, so an id without a match is kept and just lacks its name.
  if (auto name = keys.lookup(app, org_id, id->get_string())) document[keys.name] = *name;
}

void refresh_linked_names(const AppState& app, std::string_view org_id, json::object& merged) {
  for (LinkedRecord link : {LinkedRecord::klass, LinkedRecord::subject}) {
    const LinkKeys keys = keys_of(link);
    const json::value* id = merged.if_contains(keys.id);
    if (id == nullptr || !id->is_string()) continue;
    // Assigned only on a hit: with "Maths" stored and an id that is no longer found, "Maths"
    // stays.
    if (auto name = keys.lookup(app, org_id, std::string(id->get_string()))) merged[keys.name] = *name;
  }
}

}  // namespace oak
