/*
 * Finds an organisation's documents by walking the positions of one collection read and testing
 * their indexed members, making values only where the index cannot settle the question. A position
 * is meaningful only together with the read it came from, so the two are passed or stored
 * together. Functions that change something record edits against that unchanged read.
 */
#include "org_documents/org_document_texts.hpp"

#include "core/documents_by_id.hpp"
#include "core/school_membership.hpp"
#include "store/document_edits.hpp"

namespace oak {

JsonTextArray OrgDocumentTexts::texts() const {
  JsonTextArray array{read, {}};
  array.elements.reserve(positions.size());
  for (std::size_t position : positions) array.elements.push_back(read->document_text(position));
  return array;
}

bool belongs_to_org(const CollectionText& read, std::size_t position, std::string_view org_id) {
  using Kind = IndexedMember::Kind;
  const IndexedMember org = read.member_in_slot(position, CollectionText::kOrgIdSlot);
  // A plain text `orgId` decides alone: with `orgId` "a" and `companyId` "b" the document belongs
  // to "a" and not to "b". The second member counts here only when the first is absent.
  if (org.kind == Kind::text) return org.text == org_id;
  const IndexedMember company = read.member_in_slot(position, CollectionText::kCompanyIdSlot);
  if (org.kind == Kind::absent && company.kind != Kind::json) return company.is_string(org_id);
  // An `$oid` form, a null or an escaped text: the rule on the values.
  return belongs_to_org(json::value(read.named_members(position)), org_id);
}

std::vector<std::size_t> org_positions(const CollectionText& read, std::string_view org_id) {
  std::vector<std::size_t> positions;
  positions.reserve(read.size());
  for (std::size_t position = 0; position < read.size(); ++position) {
    if (belongs_to_org(read, position, org_id)) positions.push_back(position);
  }
  return positions;
}

// One document of another organisation behind an own one is enough to need a move. For A1, B1, A2
// with A as the organisation, the edits yield B1, A1, A2; for B1, A1, A2 nothing is recorded.
void move_org_documents_last(const CollectionText& read, DocumentEdits& edits, std::string_view org_id) {
  std::vector<std::size_t> own;
  bool in_order = true;
  for (std::size_t position = 0; position < read.size(); ++position) {
    if (belongs_to_org(read, position, org_id)) {
      own.push_back(position);
    } else if (!own.empty()) {
      in_order = false;
    }
  }
  if (in_order) return;
  // Even the documents already at the end move. Moving A1 alone in the example would leave B1, A2,
  // A1 and break the organisation's own order.
  for (std::size_t position : own) {
    edits.remove(position);
    edits.append(read.document(position));
  }
}

namespace {

// has_document_id() of the document at `position`, its `_id` in `id_slot`.
bool has_id_at(const CollectionText& read, std::size_t position, std::size_t id_slot, std::string_view id) {
  const IndexedMember member = read.member_in_slot(position, id_slot);
  // A document without an `_id` matches no id, not even an empty one.
  if (member.kind == IndexedMember::Kind::absent) return false;
  // A plain text is compared in place; an `$oid` form or an escaped text by the rule on the value.
  return member.kind == IndexedMember::Kind::text ? member.text == id
                                                  : has_document_id(json::value(json::object{{"_id", member.value()}}), id);
}

}  // namespace

std::vector<std::size_t> org_document_positions(const CollectionText& read, std::string_view org_id,
                                                std::string_view id) {
  std::vector<std::size_t> positions;
  const std::optional<std::size_t> id_slot = read.slot_of("_id");
  if (!id_slot) return positions;
  for (std::size_t position = 0; position < read.size(); ++position) {
    if (has_id_at(read, position, *id_slot, id) && belongs_to_org(read, position, org_id)) positions.push_back(position);
  }
  return positions;
}

std::optional<std::size_t> org_position_by_id(const CollectionText& read, std::string_view org_id,
                                              std::string_view id) {
  const std::optional<std::size_t> id_slot = read.slot_of("_id");
  if (!id_slot) return std::nullopt;
  for (std::size_t position = 0; position < read.size(); ++position) {
    if (!has_id_at(read, position, *id_slot, id)) continue;
    // The first document with the id settles the answer. If position 0 holds it for another
    // organisation and position 3 for this one, the result is none, while org_document_positions
    // returns position 3.
    if (!belongs_to_org(read, position, org_id)) return std::nullopt;
    return position;
  }
  return std::nullopt;
}

Result<OrgDocumentTexts> list_org_document_texts(const AppState& app, std::string_view collection,
                                                 std::string_view org_id, std::span<const std::string_view> fields) {
  OrgDocumentTexts list;
  OAK_ASSIGN_OR_RETURN(list.read, read_collection_text(app.db_dir(), collection, fields));
  list.positions = org_positions(*list.read, org_id);
  return list;
}

Result<json::array> list_org_document_fields(const AppState& app, std::string_view collection,
                                             std::string_view org_id, std::span<const std::string_view> fields,
                                             json::storage_ptr storage) {
  OAK_ASSIGN_OR_RETURN(OrgDocumentTexts list, list_org_document_texts(app, collection, org_id, fields));
  // `storage` is moved away here, so the loop takes it back from the array. Objects made in the
  // array's own storage can be moved into it, where others would be copied.
  json::array documents(std::move(storage));
  documents.reserve(list.positions.size());
  for (std::size_t position : list.positions) documents.push_back(list.read->named_members(position, documents.storage()));
  return documents;
}

}  // namespace oak
