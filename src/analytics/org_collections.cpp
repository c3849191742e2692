#include "analytics/org_collections.hpp"

#include "store_util/org_documents.hpp"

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

}  // namespace oak
