#include "sync/engine/id_holders.hpp"

#include "store/collection_names.hpp"
#include "json/json_members.hpp"
#include "json/json_writer.hpp"
#include "sync/engine/document_merge.hpp"
#include "sync/engine/incoming_ids.hpp"
#include "sync/engine/sync_log.hpp"

namespace oak {

std::string id_compare_key(const json::value& id) {
  // The two families never meet: an id key starts with "i", any other with "j".
  if (auto text = id_view(id)) return "i" + canonical_id_text(*text);
  return "j" + to_compact_json(id);
}

std::optional<std::string> document_school(std::string_view collection, const json::value& document) {
  const json::object* object = document.if_object();
  if (object == nullptr) return std::nullopt;
  const json::value* school = nullptr;
  if (collection == kOrgs) {
    // The school whose `_id` it carries, unless it names another school too.
    school = object->if_contains("_id");
    const json::value* org = object->if_contains("orgId");
    if (school != nullptr && org != nullptr && !org->is_null()) {
      const auto named = id_view(*org);
      const auto own = id_view(*school);
      if (!named || !own || canonical_id_text(*named) != canonical_id_text(*own)) return std::nullopt;
    }
  } else if (const json::value* org = object->if_contains("orgId"); org != nullptr && !org->is_null()) {
    school = org;  // as belongs_to_org reads it: only a record without an `orgId` is read by its `companyId`
  } else if (const json::value* company = object->if_contains("companyId"); company != nullptr && company->is_string()) {
    school = company;
  }
  if (school == nullptr) return std::nullopt;
  auto id = id_view(*school);
  if (!id) return std::nullopt;
  return canonical_id_text(*id);
}

bool names_school(std::string_view collection, const json::value& document, std::string_view org_id) {
  return document_school(collection, document) == org_id;
}

bool is_device_wide(std::string_view collection, const json::value& document) {
  return collection == kCurrencies && document.is_object() && !document_school(collection, document);
}

IdHolders::IdHolders(std::string_view collection, const json::array& documents) {
  for (std::size_t position = 0; position < documents.size(); ++position) {
    const auto id = document_sync_id(documents[position]);
    if (!id) continue;
    holders_[id_compare_key(*id)].push_back({document_school(collection, documents[position]), position});
  }
}

std::optional<std::size_t> IdHolders::own(std::string_view school, const json::value& id) const {
  const auto found = holders_.find(id_compare_key(id));
  if (found == holders_.end()) return std::nullopt;
  for (const Holder& holder : found->second) {
    if (holder.school == school) return holder.position;
  }
  return std::nullopt;
}

std::optional<std::string_view> IdHolders::refusal(std::string_view school, const json::value& id) const {
  const auto found = holders_.find(id_compare_key(id));
  if (found == holders_.end() || own(school, id)) return std::nullopt;
  return found->second.front().school ? kHeldByAnotherSchool : kHeldByTheDevice;
}

void IdHolders::add(std::string_view school, const json::value& id, std::size_t position) {
  holders_[id_compare_key(id)].push_back({std::string(school), position});
}

}  // namespace oak
