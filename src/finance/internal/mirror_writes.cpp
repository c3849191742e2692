#include "finance/internal/mirror_writes.hpp"

#include "core/ids.hpp"
#include "finance/finance_values.hpp"

namespace oak {

std::unordered_set<std::string> org_source_refs(const json::array& documents, std::string_view org_id) {
  std::unordered_set<std::string> refs;
  for (const json::value& document : documents) {
    if (!belongs_to_org(document, org_id)) continue;
    if (std::optional<std::string_view> ref = text_member(document, "sourceRef")) refs.emplace(*ref);
  }
  return refs;
}

std::vector<json::object> append_new_mirrors(json::array& documents, std::string_view org_id,
                                             std::vector<json::object> mirrors) {
  std::unordered_set<std::string> refs = org_source_refs(documents, org_id);
  std::vector<json::object> added;
  for (json::object& mirror : mirrors) {
    if (!refs.insert(std::string(mirror.at("sourceRef").get_string())).second) continue;
    mirror["_id"] = new_random_id();
    mirror["orgId"] = org_id;
    if (!mirror.contains("createdAt")) mirror["createdAt"] = now_iso_string();
    documents.emplace_back(mirror);
    added.push_back(std::move(mirror));
  }
  return added;
}

json::array take_org_documents(json::array& documents, std::string_view org_id, WriteBack write_back) {
  json::array mine(documents.storage());
  for (json::value& document : documents) {
    if (!belongs_to_org(document, org_id)) continue;
    if (write_back == WriteBack::no) {
      mine.push_back(std::move(document));
    } else {
      mine.push_back(document);
    }
  }
  return mine;
}

}  // namespace oak
