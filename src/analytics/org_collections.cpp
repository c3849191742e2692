/*
 * Both readers go through the requested collections one by one and append each result, so callers
 * pick results by their position in the request. The first failed read returns at once and drops
 * what was gathered.
 */
#include "analytics/org_collections.hpp"

#include "org_documents/org_documents.hpp"

namespace oak {

Result<std::vector<json::array>> read_org_collections(const AppState& app, std::string_view org_id,
                                                      std::initializer_list<std::string_view> collections) {
  std::vector<json::array> read;
  read.reserve(collections.size());
  for (std::string_view collection : collections) {
    OAK_ASSIGN_OR_RETURN(json::array documents, list_org_documents(app, collection, org_id));
    read.push_back(std::move(documents));
  }
  return read;
}

Result<std::vector<OrgDocumentTexts>> read_org_collection_texts(const AppState& app, std::string_view org_id,
                                                                std::initializer_list<FiguresRead> collections) {
  std::vector<OrgDocumentTexts> read;
  read.reserve(collections.size());
  // A collection listed twice is read twice and fills two places; an empty list gives an empty
  // vector.
  for (const FiguresRead& collection : collections) {
    OAK_ASSIGN_OR_RETURN(OrgDocumentTexts documents,
                         list_org_document_texts(app, collection.collection, org_id, collection.fields));
    read.push_back(std::move(documents));
  }
  return read;
}

}  // namespace oak
