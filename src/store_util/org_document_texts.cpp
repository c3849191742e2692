/*
 * Selects an organisation's documents by their position in one shared read, then gives out their
 * stored text by those positions. Membership is settled from the indexed members where these are
 * plain, and on built values otherwise.
 */
#include "store_util/org_document_texts.hpp"

#include "core/ids.hpp"

namespace oak {

// `read` goes into the array together with the texts taken from it, and the texts follow the order
// of `positions`.
JsonTextArray OrgDocumentTexts::texts() const {
  JsonTextArray array{read, {}};
  array.elements.reserve(positions.size());
  for (std::size_t position : positions) array.elements.push_back(read->document_text(position));
  return array;
}

bool belongs_to_org(const CollectionText& read, std::size_t position, std::string_view org_id) {
  using Kind = IndexedMember::Kind;
  const IndexedMember org = read.member_in_slot(position, CollectionText::kOrgIdSlot);
  if (org.kind == Kind::text) return org.text == org_id;
  // `companyId` decides here only when `orgId` is absent. With no `orgId` and a plain `companyId`
  // of "s1", the document belongs to "s1".
  const IndexedMember company = read.member_in_slot(position, CollectionText::kCompanyIdSlot);
  if (org.kind == Kind::absent && company.kind != Kind::json) return company.is_string(org_id);
  // An `$oid` form, a null or an escaped text: the rule on the values.
  return belongs_to_org(json::value(read.named_members(position)), org_id);
}

Result<OrgDocumentTexts> list_org_document_texts(const AppState& app, std::string_view collection,
                                                 std::string_view org_id, std::span<const std::string_view> fields) {
  OrgDocumentTexts list;
  OAK_ASSIGN_OR_RETURN(list.read, read_collection_text(app.db_dir(), collection, fields));
  list.positions.reserve(list.read->size());
  // Walking the positions upwards is what keeps the list in stored order.
  for (std::size_t position = 0; position < list.read->size(); ++position) {
    if (belongs_to_org(*list.read, position, org_id)) list.positions.push_back(position);
  }
  return list;
}

}  // namespace oak
