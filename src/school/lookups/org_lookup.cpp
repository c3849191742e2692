/*
 * Finds documents in two ways: in the store, through an index of ids and narrowed to one
 * organisation, or in an array the caller already holds. The store path runs through
 * read_org_document, and find_org_document turns its failure into "none" for callers that need no
 * reason. Of the two array helpers, org_position_by_id checks the organisation and index_by_id
 * does not.
 */
#include "school/lookups/org_lookup.hpp"

#include <algorithm>
#include <vector>

#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "json/json_members.hpp"
#include "school/lookups/student_names.hpp"
#include "org_documents/org_document_texts.hpp"
#include "org_documents/org_documents.hpp"

namespace oak {

Result<std::optional<json::object>> read_org_document(const AppState& app, std::string_view collection,
                                                      std::string_view org_id, std::string_view id) {
  // Found on the index of ids: only the document found becomes a value.
  static constexpr std::string_view kIdField[] = {"_id"};
  OAK_ASSIGN_OR_RETURN(const std::shared_ptr<const CollectionText> read,
                       read_collection_text(app.db_dir(), collection, kIdField));
  // Positions are tried in turn and the first that holds an object is returned. An empty optional
  // is a success that found nothing, distinct from the failed read above.
  for (std::size_t position : org_document_positions(*read, org_id, id)) {
    json::value document = read->document(position);
    if (document.is_object()) return std::optional<json::object>(std::move(document.get_object()));
  }
  return std::optional<json::object>();
}

std::optional<json::object> find_org_document(const AppState& app, std::string_view collection, std::string_view org_id,
                                              std::string_view id) {
  Result<std::optional<json::object>> found = read_org_document(app, collection, org_id, id);
  return found ? std::move(*found) : std::nullopt;
}

std::optional<StudentSnapshot> lookup_student_snapshot(const AppState& app, std::string_view org_id,
                                                       std::string_view student_id) {
  std::optional<json::object> student = find_org_document(app, kSchoolStudents, org_id, student_id);
  if (!student) return std::nullopt;
  // The texts are copied into strings because `student` ends with this function.
  return StudentSnapshot{student_display_name(*student).value_or(""), std::string(text_member(*student, "studentNumber").value_or(""))};
}

std::optional<std::size_t> org_position_by_id(const json::array& documents, std::string_view org_id,
                                              std::string_view id) {
  std::optional<std::size_t> position = position_by_id(documents, id);
  // The id is matched before the organisation, so only the first document with that id is
  // considered.
  if (!position || !belongs_to_org(documents[*position], org_id)) return std::nullopt;
  return position;
}

// The index points into `documents`: the array must outlive it and must not be changed while it is
// in use. Documents without a readable `_id` are left out.
std::unordered_map<std::string, const json::object*> index_by_id(const json::array& documents) {
  std::unordered_map<std::string, const json::object*> index;
  index.reserve(documents.size());
  for (const auto& document : documents) {
    if (auto id = id_member(document, "_id")) index.insert_or_assign(std::move(*id), &document.get_object());
  }
  return index;
}

}  // namespace oak
